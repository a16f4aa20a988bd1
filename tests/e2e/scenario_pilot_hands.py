#!/usr/bin/python3
"""A pilot's hands on the logbook. With the mouse: a right-click on another flight's number
chooses that flight, and "Supprimer" names it. With the keyboard alone: a flight added, chosen,
edited (a day typed over a June date kept whole, the calendar dropped, a duration over a day
asked about), the totals opened, the Edition menu popped from the grid, the guide and Quitter.
Maximised, the comments take the room the window gains."""

import pyatspi

import driver
from driver import LABEL, TABLE, TEXT, flight, run

HOURS = "Durée en heures"
LONG_FLIGHT = "Cette durée dépasse 24 heures. L'enregistrer quand même ?"


def flights_in_file(app):
    return app.query('SELECT Num, Date, Avion, Type, "Société", "Durée" FROM Tbl_Vols '
                     "ORDER BY Num")


class PilotHands(driver.Scenario):
    def test_a_right_click_acts_on_the_flight_under_the_pointer(self):
        app = self.start(flights=[flight(f"2024-05-0{day}", duree=30) for day in (1, 2, 3)])
        grid = app.window("Tarvelin").find("Vols", TABLE)
        grid.click_cell(2, 0)  # flight 1 chosen
        grid.click_cell(0, 0, button=3)  # flight 3 under the pointer
        app.wait(lambda: app.menu_item("Supprimer"), "the Edition menu").click()

        box = app.box()
        self.assertEqual(box.texts, ["Voulez-vous vraiment supprimer l'enregistrement  3 ?"])
        box.answer("Oui")
        app.wait(lambda: app.query("SELECT Num FROM Tbl_Vols ORDER BY Num") == [(1,), (2,)],
                 "flight 3 deleted")

    def test_everything_from_the_keyboard(self):
        app = self.start(aircraft=[("F-GKLM", "DR400", "AÉROCLUB")],
                         flights=[flight("2025-06-10", avion="F-GKLM", type="DR400",
                                         societe="AÉROCLUB", duree=60,
                                         commentaires="Tours de piste")])
        logbook = app.window("Tarvelin")
        grid = logbook.find("Vols", TABLE)
        app.wait(lambda: grid.focused, "the grid to have the focus")

        # A new flight: date, aircraft picked with the arrow, minutes read back in hours, Return.
        app.key("ctrl+n")
        form = app.window("Ajouter un vol")
        app.wait(lambda: form.find("Date").focused, "the date to have the focus")
        app.type("15032021")
        app.key("Tab", "Down")
        duration = form.find("Durée", TEXT)
        app.wait(lambda: duration.focused, "the pick to move on to the duration")
        app.type("130")
        form.find(description=HOURS, role=LABEL).wait_text("= 2 h 10")
        app.key("Return")
        app.wait(lambda: logbook.enabled, "the flight added")
        self.assertEqual(flights_in_file(app)[1], (2, "2021-03-15", "F-GKLM", "DR400",
                                                   "AÉROCLUB", 130))

        # The June flight chosen and opened; a day beyond June kept until the date is whole.
        app.wait(lambda: grid.focused, "the grid to have the focus again")
        app.key("ctrl+Home", "Return", "Return")
        form = app.wait(lambda: app.window_showing("Tours de piste"), "the edit form")
        date = form.find("Date")
        app.wait(lambda: date.focused, "the date to have the focus")
        app.type("31122025")
        shown = app.x_windows()
        app.key("alt+Down")
        app.wait(lambda: len(app.x_windows() - shown) == 1, "the calendar to drop")
        app.key("Return")
        app.wait(lambda: app.x_windows() <= shown, "the calendar to close on its pick")
        date.wait_text("31/12/2025")

        app.key("Tab", "Tab")
        app.type("1500")
        form.find(description=HOURS, role=LABEL).wait_text("= 25 h 00")
        app.key("Return")
        box = app.box()
        self.assertEqual(box.texts, [LONG_FLIGHT])
        self.assertEqual(box.buttons, ["Oui", "Non"])
        app.key("Escape")  # Non
        app.wait(lambda: not app.boxes(), "the question to close")
        app.no_box()
        self.assertEqual(flights_in_file(app)[0][5], 60)
        app.type("95")
        app.key("Return")
        app.wait(lambda: logbook.enabled, "the flight saved")
        self.assertEqual(flights_in_file(app)[0], (1, "2025-12-31", "F-GKLM", "DR400",
                                                   "AÉROCLUB", 95))

        # The totals from the Outils menu.
        app.key("alt+o", "Return")
        app.window("Heures")
        app.key("Escape")
        app.wait(lambda: "Heures" not in [window.name for window in app.windows()],
                 "the totals to close")

        # The Menu key pops the Edition menu for the flight of the current row.
        app.wait(lambda: grid.focused, "the grid to have the focus again")
        app.key("ctrl+Home", "Menu")
        app.wait(lambda: app.menu_item("Supprimer"), "the Edition menu")
        app.key("s")  # Supprimer's letter, wherever it stands in the menu
        box = app.box()
        self.assertEqual(box.texts, ["Voulez-vous vraiment supprimer l'enregistrement  1 ?"])
        app.key("Escape")  # Non
        app.wait(lambda: not app.boxes(), "the question to close")
        self.assertEqual(len(flights_in_file(app)), 2)

        app.key("F1")
        app.window("Aide de Tarvelin")
        app.close("Aide de Tarvelin")
        app.wait(lambda: app.active_title() == "Tarvelin", "the logbook active again")
        app.key("ctrl+q")
        self.assertEqual(app.wait_exit(), 0)

    def test_the_comments_take_the_room_of_a_maximised_window(self):
        app = self.start(flights=[flight("2024-05-01", commentaires="Navigation Millau - Rodez "
                                          "par les Causses, retour par la vallée du Tarn")])
        grid = app.window("Tarvelin").find("Vols", TABLE)
        window = app.x_window("Tarvelin")
        run("wmctrl", "-i", "-r", window, "-b", "add,maximized_vert,maximized_horz")
        app.wait(lambda: grid.accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width > 1200,
                 "the window maximised")

        def comments_reach_the_right_edge():
            table = grid.accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            comments = grid.cell_extents(0, 7)
            return table.x + table.width - (comments.x + comments.width) < 24
        app.wait(comments_reach_the_right_edge, "the comments to fill the grid's width")
        self.assertGreater(grid.cell_extents(0, 7).width, 700)


if __name__ == "__main__":
    driver.main()
