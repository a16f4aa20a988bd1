#!/usr/bin/python3
"""A pilot makes the logbook window bigger and quits; the next start shows it at that size and
place. Maximised, it comes back maximised."""

import os

import driver
from driver import flight, run, wait_until


def geometry(window):
    fields = dict(line.split("=") for line in
                  run("xdotool", "getwindowgeometry", "--shell", window).split())
    return int(fields["X"]), int(fields["Y"]), int(fields["WIDTH"]), int(fields["HEIGHT"])


def maximised(window):
    state = run("xprop", "-id", window, "_NET_WM_STATE")
    return "_NET_WM_STATE_MAXIMIZED_VERT" in state and "_NET_WM_STATE_MAXIMIZED_HORZ" in state


class WindowLayout(driver.Scenario):
    def setUp(self):
        self.settings = {"XDG_CONFIG_HOME": self.program_folder()}
        self.flights = [flight("2024-05-0%d" % day, duree=30) for day in range(1, 4)]

    def start_logbook(self):
        app = self.start(flights=self.flights, environment=self.settings)
        return app, app.x_window("Tarvelin")

    def test_size_and_place_come_back(self):
        app, window = self.start_logbook()
        # The first start takes two thirds of the screen's width in the design's proportions.
        self.assertEqual(geometry(window)[2], round(int(driver.SCREEN.split("x")[0]) * 2 / 3))

        run("xdotool", "windowsize", window, "1000", "700")
        run("xdotool", "windowmove", window, "120", "90")
        wait_until(lambda: geometry(window)[2:] == (1000, 700), "the window resized")
        shown = geometry(window)
        self.assertEqual(app.quit(), 0)
        self.assertTrue(os.path.exists(os.path.join(self.settings["XDG_CONFIG_HOME"], "Tarvelin",
                                                    "Tarvelin.conf")))

        app, window = self.start_logbook()
        self.assertEqual(geometry(window), shown)
        self.assertEqual(app.quit(), 0)

    def test_maximised_comes_back_maximised(self):
        app, window = self.start_logbook()
        run("wmctrl", "-i", "-r", window, "-b", "add,maximized_vert,maximized_horz")
        wait_until(lambda: maximised(window), "the window maximised")
        wait_until(lambda: geometry(window)[2] > 1000, "the window grown to the screen")
        self.assertEqual(app.quit(), 0)

        app, window = self.start_logbook()
        wait_until(lambda: maximised(window), "the window maximised again")
        self.assertEqual(app.quit(), 0)


if __name__ == "__main__":
    driver.main()
