#!/usr/bin/python3
"""A pilot starts the logbook, adds one flight through the form and quits: the flight is in the
file and the program ends cleanly."""

import driver
from driver import BUTTON, COMBO, TEXT, flight


class Smoke(driver.Scenario):
    def test_add_one_flight(self):
        app = self.start(aircraft=[("F-GABC", "C152", "AEROCLUB")],
                         flights=[flight("2024-05-01", duree=30)])

        app.menu("Edition", "Nouveau")
        form = app.window("Ajouter un vol")
        form.find("Avion", COMBO).choose("F-GABC")
        duration = form.find("Durée", TEXT)
        app.wait(lambda: duration.focused, "the focus in the duration")
        app.type("45")
        form.find("Vol", COMBO).choose("D")
        form.find("Ajouter", BUTTON).click()

        logbook = app.window("Tarvelin")
        app.wait(lambda: logbook.enabled, "the logbook enabled again")
        self.assertEqual(app.query('SELECT Avion, Type, "Société", "Durée", Vol FROM Tbl_Vols '
                                   "ORDER BY Num"),
                         [("F-GABC", "C152", "AEROCLUB", 30, "S"),
                          ("F-GABC", "C152", "AEROCLUB", 45, "D")])
        self.assertEqual(app.quit(), 0)


if __name__ == "__main__":
    driver.main()
