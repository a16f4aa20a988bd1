#!/usr/bin/python3
"""A pilot works the grid with quick hands: a double-click on a flight's comment opens that
flight for editing; the Delete key on another flight's aircraft asks the usual question and
deletes it on "Oui"; the status bar counts the flights and their time all along."""

import driver
from driver import BUTTON, LABEL, TABLE, flight, run


class GridHands(driver.Scenario):
    def test_double_click_edits_and_delete_key_deletes_the_flight_of_the_row(self):
        app = self.start(aircraft=[("F-GABC", "C152", "AEROCLUB")],
                         flights=[flight("2024-05-01", duree=45, commentaires="Navigation"),
                                  flight("2024-05-02", duree=80, commentaires="Tours de piste")])
        logbook = app.window("Tarvelin")
        totals = logbook.find("2 vols · 2 h 05 min", LABEL)
        grid = logbook.find("Vols", TABLE)

        # Row 0 is the newest flight, its comment in the grid's visible part once scrolled to.
        cell = grid.cell_extents(1, 3)
        run("xdotool", "mousemove", "--sync", str(cell.x + cell.width // 2),
            str(cell.y + cell.height // 2), "click", "--repeat", "2", "--delay", "80", "1")
        app.wait(lambda: not logbook.enabled, "the edit form open")
        form = app.wait(lambda: app.window_showing("Navigation"), "the form of flight 1")
        form.find("Annuler", BUTTON).click()
        app.wait(lambda: logbook.enabled, "the logbook released")

        grid.click_cell(0, 2)
        app.key("Delete")
        box = app.box()
        self.assertEqual(box.name, "Supprimer enregistrement")
        self.assertEqual(box.texts, ["Voulez-vous vraiment supprimer l'enregistrement  2 ?"])
        box.answer("Oui")
        app.wait(lambda: app.query("SELECT Num FROM Tbl_Vols") == [(1,)], "flight 2 deleted")
        totals.wait_text("1 vol · 0 h 45 min")
        self.assertEqual(app.quit(), 0)


if __name__ == "__main__":
    driver.main()
