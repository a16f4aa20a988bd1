#!/usr/bin/python3
"""A pilot types flight dates day first in the add-flight form: a past date with or without its
slashes goes in as typed without a word, and a date after today is warned of once, when the
date is left, and can still be kept."""

import datetime

import driver
from driver import BUTTON, TEXT

WARNING = "La date entrée est supérieure à la date du jour."


class DateTyping(driver.Scenario):
    def add_flight(self, app, typed, leave, minutes, warned):
        app.menu("Edition", "Nouveau")
        form = app.window("Ajouter un vol")
        date = form.find("Date")
        app.wait(lambda: date.focused, "the date to have the focus")
        app.type(typed)
        shown = typed if "/" in typed else f"{typed[:2]}/{typed[2:4]}/{typed[4:]}"
        app.wait(lambda: date.text == shown, f"the date to show {shown}", timeout=20)
        app.no_box()

        duration = form.find("Durée", TEXT)
        if leave == "Tab":
            app.key("Tab")
            duration.click()
        else:
            duration.click()
        if warned:
            box = app.box()
            self.assertEqual(box.texts, [WARNING])
            box.answer("OK")
        app.wait(lambda: duration.focused, "the duration to have the focus")
        app.type(minutes)
        form.find("Ajouter", BUTTON).click()
        logbook = app.window("Tarvelin")
        app.wait(lambda: logbook.enabled, "the flight added and the logbook released")
        app.no_box()

    def test_dates_typed_day_first(self):
        app = self.start(aircraft=[("F-GABC", "C152", "AEROCLUB")])
        after_today = datetime.date.today() + datetime.timedelta(days=400)

        self.add_flight(app, "15032021", "click", "45", warned=False)
        self.add_flight(app, "05/03/2021", "Tab", "30", warned=False)
        self.add_flight(app, after_today.strftime("%d%m%Y"), "click", "20", warned=True)

        self.assertEqual(app.query('SELECT Date, "Durée" FROM Tbl_Vols ORDER BY Num'),
                         [("2021-03-15", 45), ("2021-03-05", 30),
                          (after_today.isoformat(), 20)])


if __name__ == "__main__":
    driver.main()
