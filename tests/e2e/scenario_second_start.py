#!/usr/bin/python3
"""A pilot has put the logbook away and starts it again from the menu: no second copy opens, the
running one comes forward; with a flight form open, the form comes forward with what was typed,
whichever program file was started on that logbook."""

import os
import shutil

import driver
from driver import TEXT, flight, run


class SecondStart(driver.Scenario):
    def put_away(self, app, *titles):
        for title in titles:
            run("xdotool", "windowminimize", "--sync", app.x_window(title))
        app.wait(lambda: app.active_title() not in titles, "the windows put away")

    def start_again(self, app, program="tarvelin"):
        second = self.launch(app.folder, program)
        self.assertEqual(second.wait_exit("the second copy to end"), 0)

    def test_second_start_brings_the_running_windows_forward(self):
        app = self.start(aircraft=[("F-GABC", "C152", "AEROCLUB")],
                         flights=[flight("2024-05-01", duree=30)])
        self.put_away(app, "Tarvelin")
        self.start_again(app)
        app.wait(lambda: app.active_title() == "Tarvelin", "the logbook forward")

        app.menu("Edition", "Nouveau")
        form = app.window("Ajouter un vol")
        form.find("Durée", TEXT).click()
        app.type("45")
        self.put_away(app, "Ajouter un vol", "Tarvelin")
        shutil.copy(os.path.join(app.folder, "tarvelin"), os.path.join(app.folder, "tarvelin-2"))
        self.start_again(app, "tarvelin-2")
        app.wait(lambda: app.active_title() == "Ajouter un vol", "the form forward")
        self.assertEqual(form.find("Durée", TEXT).text, "45")
        self.assertEqual(len([w for w in app.windows() if w.name == "Tarvelin"]), 1)


if __name__ == "__main__":
    driver.main()
