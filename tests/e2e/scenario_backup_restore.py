#!/usr/bin/python3
"""A pilot's logbook is backed up at start; the pilot saves a copy, another program empties the
logbook, and the pilot puts the copy back through the Fichier menu, with the real file dialogs
and boxes, in French."""

import os
import sqlite3

import driver
from driver import BUTTON, TABLE, wait_until
from logbookfiles import FLIGHTS, pick_file, rows


class BackupAndRestore(driver.Scenario):
    def test_backup_at_start_then_save_and_restore(self):
        app = self.start(aircraft=[("F-GABC", "C152", "AEROCLUB")], flights=FLIGHTS)
        backups = os.path.join(app.folder, "Sauvegardes")
        made = wait_until(lambda: [name for name in os.listdir(backups) if name.endswith(".mdb")]
                          if os.path.isdir(backups) else None, "the start-up backup")
        self.assertEqual(rows(os.path.join(backups, made[0])), rows(app.database))

        copy = os.path.join(app.folder, "copie.mdb")
        app.menu("Fichier", "Sauvegarder le carnet…")
        pick_file(app, "Sauvegarder le carnet", copy)
        box = app.box()
        self.assertEqual(box.texts, [f"Le carnet a été sauvegardé dans « {copy} »."])
        box.answer("OK")
        self.assertEqual(rows(copy), rows(app.database))

        # Another program changes the logbook meanwhile.
        with sqlite3.connect(app.database) as other:
            other.execute("DELETE FROM Tbl_Vols")
        self.assertEqual(rows(app.database), [])

        app.menu("Fichier", "Restaurer une sauvegarde…")
        pick_file(app, "Restaurer une sauvegarde", copy)
        question = app.box()
        self.assertEqual(question.texts[0].splitlines()[0],
                         f"Le carnet sera remplacé par « {copy} ».")
        # The answer is followed at once by another box, so no moment without one to wait for.
        question.find("Oui", BUTTON).click()
        done = app.wait(lambda: next((box for box in app.boxes() if box.texts and box.texts[0]
                                      .startswith("La sauvegarde a été restaurée.")), None),
                        "the box saying the restore is done")
        done.answer("OK")
        self.assertEqual(rows(app.database), rows(copy))
        # The grid shows the restored flights (read cell by cell: whether the bus counts the
        # header as a row changes once the grid's rows are reset).
        table = app.window("Tarvelin").find_all(TABLE)[0].accessible.queryTable()
        registrations = [table.getAccessibleAt(row, 2).name for row in range(table.nRows)]
        self.assertEqual(sorted(name for name in registrations if name != "Avion"),
                         ["F-GABC", "F-HBCD"])


if __name__ == "__main__":
    driver.main()
