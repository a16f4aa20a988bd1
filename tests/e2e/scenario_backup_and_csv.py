#!/usr/bin/python3
"""A pilot's logbook is backed up at start; the pilot saves a copy, changes the logbook, puts the
copy back through the Fichier menu, then sends the flights to a spreadsheet file and brings
them back in, all through the real file dialogs, boxes and import preview, in French."""

import os
import sqlite3

import driver
from driver import BUTTON, LABEL, TABLE, flight, wait_until

FLIGHTS = [
    flight("2024-05-01", duree=60, commentaires='Vol d\'été ; "beau"\nretour'),
    flight("2024-05-03", avion="F-HBCD", societe="ÉCOLE", duree=45, vol="D"),
]


def rows(path):
    connection = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        return connection.execute('SELECT Date, Avion, Type, "Société", "Durée", Vol, '
                                  "Commentaires FROM Tbl_Vols ORDER BY Num").fetchall()
    finally:
        connection.close()


class BackupAndCsv(driver.Scenario):
    def pick_file(self, app, title, path):
        """Types a full path into the real file dialog and confirms it."""
        app.window(title)
        app.key("ctrl+a")
        app.type(path)
        app.key("Return")

        def closed():
            return all(window.name != title for window in app.windows())
        # The completer may take the first Return for itself; a second one goes only to the
        # dialog itself, never to the box or window that follows it.
        try:
            wait_until(closed, "the file dialog closed", timeout=3)
        except AssertionError:
            if app.active_title() == title:
                app.key("Return")
            wait_until(closed, "the file dialog closed")

    def test_backup_at_start_then_save_and_restore(self):
        app = self.start(aircraft=[("F-GABC", "C152", "AEROCLUB")], flights=FLIGHTS)
        backups = os.path.join(app.folder, "Sauvegardes")
        made = wait_until(lambda: [name for name in os.listdir(backups) if name.endswith(".mdb")]
                          if os.path.isdir(backups) else None, "the start-up backup")
        self.assertEqual(rows(os.path.join(backups, made[0])), rows(app.database))

        copy = os.path.join(app.folder, "copie.mdb")
        app.menu("Fichier", "Sauvegarder le carnet…")
        self.pick_file(app, "Sauvegarder le carnet", copy)
        box = app.box()
        self.assertEqual(box.texts, [f"Le carnet a été sauvegardé dans « {copy} »."])
        box.answer("OK")
        self.assertEqual(rows(copy), rows(app.database))

        # Another program changes the logbook meanwhile.
        with sqlite3.connect(app.database) as other:
            other.execute("DELETE FROM Tbl_Vols")
        self.assertEqual(rows(app.database), [])

        app.menu("Fichier", "Restaurer une sauvegarde…")
        self.pick_file(app, "Restaurer une sauvegarde", copy)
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

    def test_export_then_import_gives_the_same_flights(self):
        app = self.start(aircraft=[("F-GABC", "C152", "AEROCLUB")], flights=FLIGHTS)
        csv = os.path.join(app.folder, "vols.csv")
        app.menu("Fichier", "Exporter les vols…")
        self.pick_file(app, "Exporter les vols", csv)
        box = app.box()
        self.assertEqual(box.texts, [f"2 vols ont été exportés dans « {csv} »."])
        box.answer("OK")
        with open(csv, "rb") as file:
            self.assertTrue(file.read().startswith(
                "\ufeffNum;Date;Avion;Type;Société;Durée;Vol;Commentaires\r\n".encode()))

        app.menu("Fichier", "Importer des vols…")
        self.pick_file(app, "Importer des vols", csv)
        preview = app.window("Vols à importer")
        summary = preview.find_all(LABEL)
        self.assertTrue(any("2 vols seront ajoutés au carnet" in label.name for label in summary),
                        [label.name for label in summary])
        preview.find("Ajouter", BUTTON).click()
        box = app.box()
        self.assertEqual(box.texts, ["2 vols ont été ajoutés au carnet."])
        box.answer("OK")
        flights = rows(app.database)
        self.assertEqual(flights[2:], flights[:2])
        self.assertEqual(app.query("SELECT Num FROM Tbl_Vols ORDER BY Num"),
                         [(1,), (2,), (3,), (4,)])


if __name__ == "__main__":
    driver.main()
