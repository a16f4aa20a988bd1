#!/usr/bin/python3
"""A pilot types a new aircraft into the register and presses Escape out of habit: the register
has no cancel button, so it stays open with what was typed, and the aircraft can be added."""

import driver
from driver import BUTTON, TEXT


class RegisterEscape(driver.Scenario):
    def test_escape_keeps_the_new_aircraft(self):
        app = self.start(aircraft=[("F-GABC", "C152", "AEROCLUB")])
        app.window("Tarvelin").find("Avions", BUTTON).click()
        register = app.window("Les Avions")
        app.menu("Edition", "Nouveau", window="Les Avions")
        registration = register.find("Avion", TEXT)
        app.wait(lambda: registration.text == "", "an empty registration")
        registration.click()
        app.type("f-hxyz")
        app.key("Tab")
        app.type("dr400")
        app.key("Escape")
        register.find("Société", TEXT).click()
        app.type("club")
        app.key("Escape")

        self.assertIn("Les Avions", [window.name for window in app.windows()])
        self.assertEqual([register.find(name, TEXT).text for name in ("Avion", "Type", "Société")],
                         ["f-hxyz", "dr400", "club"])
        app.menu("Edition", "Ajouter", window="Les Avions")
        app.wait(lambda: len(app.query("SELECT * FROM Tbl_Avions")) == 2, "the aircraft stored")
        self.assertEqual(app.query('SELECT Avion, Type_Avion, "Société" FROM Tbl_Avions '
                                   "ORDER BY rowid"),
                         [("F-GABC", "C152", "AEROCLUB"), ("F-HXYZ", "DR400", "CLUB")])

        app.close("Les Avions")
        logbook = app.window("Tarvelin")
        app.wait(lambda: logbook.enabled, "the logbook released")


if __name__ == "__main__":
    driver.main()
