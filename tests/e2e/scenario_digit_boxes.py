#!/usr/bin/python3
"""A pilot corrects a duration with Delete and Backspace, in the add-flight form and in the hours
calculator: on a real display Delete carries a character of its own, yet it must edit the box."""

import driver
from driver import BUTTON, TEXT, flight


class DigitBoxes(driver.Scenario):
    def edit(self, app, box, steps):
        """Types into the box, then checks its text after each group of keys."""
        box.click()
        for keys, expected in steps:
            if keys.startswith("type:"):
                app.type(keys[len("type:"):])
            else:
                app.key(*keys.split())
            app.wait(lambda: box.text == expected, f"{expected!r} after {keys}",
                              timeout=20)

    def test_delete_and_backspace_edit_the_duration_and_the_hours(self):
        app = self.start(aircraft=[("F-GABC", "C152", "AEROCLUB")],
                         flights=[flight("2024-05-01")])

        app.menu("Edition", "Nouveau")
        form = app.window("Ajouter un vol")
        self.edit(app, form.find("Durée", TEXT), [
            ("type:1234", "1234"),
            ("Home Delete", "234"),
            ("End BackSpace", "23"),
            ("type:a,5", "235"),
            ("Left Left Delete", "25"),
            ("shift+Home Delete", "5"),
            ("ctrl+z", "25"),
        ])
        form.find("Annuler", BUTTON).click()

        app.window("Tarvelin").find("Calcul d'heures", BUTTON).click()
        calculator = app.window("Calcul d'heures")
        self.edit(app, calculator.find("Heures", TEXT), [
            ("type:123", "123"),
            ("Left Delete", "12"),
            ("Home Delete", "2"),
            ("BackSpace", "2"),
        ])
        self.edit(app, calculator.find("Minutes", TEXT), [
            ("type:45", "45"),
            ("Home Delete", "5"),
        ])
        app.no_box()


if __name__ == "__main__":
    driver.main()
