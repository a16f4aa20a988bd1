#!/usr/bin/python3
"""A pilot who typed an old logbook in after newer flights opens the statistics: the period
starts on the first flight stored, not on the earliest date; flights without a date are passed
over. A screen reader reads the total."""

import driver
from driver import BUTTON, LABEL, flight


class StatisticsStart(driver.Scenario):
    def test_the_period_starts_on_the_first_stored_flight(self):
        app = self.start(flights=[flight(None, num=1), flight("pas une date", num=2),
                                  flight("2024-05-01", num=3), flight("2019-07-14", num=4),
                                  flight("2021-03-02", num=5)])
        app.window("Tarvelin").find("Graphiques et heures de vol", BUTTON).click()
        statistics = app.window("Heures")
        statistics.find("Depuis le").wait_text("01/05/2024", timeout=20)

        # The result, as a screen reader reads it: the figures are the labels' names.
        statistics.find("Calculer", BUTTON).click()
        statistics.find(description="Heures", role=LABEL).wait_text("1")
        statistics.find(description="Minutes", role=LABEL).wait_text("00")


if __name__ == "__main__":
    driver.main()
