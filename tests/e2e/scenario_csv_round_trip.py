#!/usr/bin/python3
"""A pilot sends the flights to a spreadsheet file and brings them back in, through the real
file dialogs and the import preview, in French: they are all present already, and once ticked
in the same flights come back with new numbers."""

import os

import driver
from driver import BUTTON, CHECK_BOX, LABEL
from logbookfiles import FLIGHTS, pick_file, rows


class CsvRoundTrip(driver.Scenario):
    def test_export_then_import_gives_the_same_flights(self):
        app = self.start(aircraft=[("F-GABC", "C152", "AEROCLUB")], flights=FLIGHTS)
        csv = os.path.join(app.folder, "vols.csv")
        app.menu("Fichier", "Exporter les vols…")
        pick_file(app, "Exporter les vols", csv)
        box = app.box()
        self.assertEqual(box.texts, [f"2 vols ont été exportés dans « {csv} »."])
        box.answer("OK")
        with open(csv, "rb") as file:
            self.assertTrue(file.read().startswith(
                "\ufeffNum;Date;Avion;Type;Société;Durée;Vol;Commentaires\r\n".encode()))

        app.menu("Fichier", "Importer des vols…")
        pick_file(app, "Importer des vols", csv)
        preview = app.window("Vols à importer")
        # Brought back into the logbook they came from, they are all there already.
        summary = [label.name for label in preview.find_all(LABEL)]
        self.assertEqual(summary, ["Fichier « vols.csv » :\naucun vol à ajouter.",
                                   "2 vols déjà présents"])
        self.assertFalse(preview.find("Ajouter", BUTTON).enabled)
        preview.find("Importer aussi les vols déjà présents", CHECK_BOX).click()
        app.wait(lambda: any("2 vols seront ajoutés au carnet" in label.name
                             for label in preview.find_all(LABEL)), "the flights ticked in")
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
