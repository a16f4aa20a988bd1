#!/usr/bin/python3
"""A pilot types a new flight while another program holds the logbook. The save says the
logbook is in use and offers to try again; going back keeps the form and what was typed, and
once the other program lets go the same flight is added. The program never ends on it."""

import sqlite3

import driver
from driver import BUTTON, TEXT, flight
from flightforms import type_new_flight


class FlightWhileLocked(driver.Scenario):
    def test_a_flight_typed_while_another_program_holds_the_logbook(self):
        app = self.start(aircraft=[("F-GABC", "C152", "AEROCLUB")],
                         flights=[flight("2024-05-01", duree=30)])
        form = type_new_flight(app, "45", "Pendant le verrou")

        other = sqlite3.connect(app.database, isolation_level=None)
        other.execute("BEGIN EXCLUSIVE")
        form.find("Ajouter", BUTTON).click()
        box = app.box()
        self.assertIn("Le carnet est utilisé par un autre programme", " ".join(box.texts))
        self.assertEqual(sorted(box.buttons), ["Non", "Oui"])
        box.answer("Non")

        app.check_running()
        self.assertEqual(form.find("Durée", TEXT).text, "45")
        self.assertEqual(form.find("Commentaires", TEXT).text, "Pendant le verrou")
        other.execute("ROLLBACK")
        other.close()

        form.find("Ajouter", BUTTON).click()
        logbook = app.window("Tarvelin")
        app.wait(lambda: logbook.enabled, "the logbook released")
        self.assertEqual(app.query('SELECT "Durée", Commentaires FROM Tbl_Vols ORDER BY Num'),
                         [(30, ""), (45, "Pendant le verrou")])
        app.quit()


if __name__ == "__main__":
    driver.main()
