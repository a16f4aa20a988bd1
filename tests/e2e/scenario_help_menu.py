#!/usr/bin/python3
"""A new pilot opens the "?" menu: the guide opens beside the logbook and can be closed, and the
About box names the very logbook the program has open and where its backups go."""

import os

import driver
from driver import BUTTON, LABEL


class HelpMenu(driver.Scenario):
    def test_guide_then_about(self):
        app = self.start(aircraft=[("F-GABC", "C152", "AEROCLUB")])

        app.menu("?", "Aide")
        guide = app.window("Aide de Tarvelin")
        text = guide.find("Guide").text
        self.assertIn("D’abord les avions", text)
        self.assertIn("Sauvegardes", text)
        guide.find("Fermer", BUTTON).click()
        app.wait(lambda: "Aide de Tarvelin" not in [window.name for window in app.windows()],
                 "the guide closed")

        app.menu("?", "À propos de Tarvelin")
        about = app.window("À propos de Tarvelin")
        labels = app.wait(lambda: [node.name for node in about.find_all(LABEL)],
                          "the About box's labels")
        self.assertIn("Version 4.0.1", labels)
        self.assertIn(app.database, labels)
        self.assertIn(os.path.join(os.path.dirname(app.database), "Sauvegardes"), labels)
        about.find("OK", BUTTON).click()
        app.wait(lambda: app.active_title() == "Tarvelin", "the logbook active again")
        app.no_box()
        self.assertEqual(app.quit(), 0)


if __name__ == "__main__":
    driver.main()
