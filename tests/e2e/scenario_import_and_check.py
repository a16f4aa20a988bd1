#!/usr/bin/python3
"""A pilot brings flights from a spreadsheet of another logbook, in French: the column the
preview did not guess is chosen by hand, the dates that read two ways are asked about, the
flights already present are counted and added only once ticked. Then Edition › "Vérifier le
carnet…" lists the doubles; a double click opens one in the edit form, and once it is saved the
list is checked again."""

import os

import driver
from driver import BUTTON, CHECK_BOX, COMBO, LABEL, TABLE, TEXT, flight, run
from logbookfiles import pick_file

# No column is named "Avion" or anything like it; no day is above 12; the third flight is in
# the logbook already and the fourth is the first again with another remark.
SPREADSHEET = ("Date,Plane,Model,Duration,Kind,Remarks\n"
               "03/05/2024,F-GKLM,DR400,1:30,Solo,Local\n"
               "04/06/2024,F-GKLM,DR400,0:45,Dual,Virages\n"
               "11/04/2024,F-GKLM,DR400,1:00,Solo,Déjà là\n"
               "03/05/2024,F-GKLM,DR400,1:30,Solo,Local bis\n")


class ImportAndCheck(driver.Scenario):
    def test_foreign_file_mapped_doubles_ticked_then_checked_and_mended(self):
        app = self.start(aircraft=[("F-GKLM", "DR400", "ACB")],
                         flights=[flight("2024-04-11", avion="F-GKLM", type="DR400",
                                         societe="ACB", duree=60, vol="S")])
        csv = os.path.join(app.folder, "autre carnet.csv")
        with open(csv, "w", encoding="utf-8") as file:
            file.write(SPREADSHEET)

        app.menu("Fichier", "Importer des vols…")
        pick_file(app, "Importer des vols", csv)
        preview = app.window("Vols à importer")
        avion = preview.find(role=COMBO, description="Avion")
        self.assertEqual(avion.name, "— aucune —")
        self.assertEqual(preview.find(role=COMBO, description="Durées").name, "Heures:minutes")
        preview.find("Ces dates se lisent de deux façons : Jour/Mois/Année ou Mois/Jour/Année ?",
                     LABEL)
        add = preview.find("Ajouter", BUTTON)
        self.assertFalse(add.enabled)

        avion.choose("Plane")
        app.wait(lambda: avion.name == "Plane", "Plane chosen")
        preview.find(role=COMBO, description="Dates").choose("Jour/Mois/Année")
        doubles = preview.find("2 vols déjà présents", LABEL)
        app.wait(lambda: add.enabled, "Ajouter enabled once the dates are answered")
        self.assertTrue(any(label.name.startswith("Fichier « autre carnet.csv » :\n2 vols seront "
                                                  "ajoutés au carnet")
                            for label in preview.find_all(LABEL)))

        preview.find("Importer aussi les vols déjà présents", CHECK_BOX).click()
        app.wait(lambda: any("4 vols seront ajoutés" in label.name
                             for label in preview.find_all(LABEL)), "the doubles ticked in")
        add.click()
        box = app.box()
        self.assertEqual(box.texts, ["4 vols ont été ajoutés au carnet."])
        box.answer("OK")
        self.assertEqual(app.query('SELECT Num, Date, Avion, "Durée", Vol FROM Tbl_Vols '
                                   "ORDER BY Num"),
                         [(1, "2024-04-11", "F-GKLM", 60, "S"),
                          (2, "2024-05-03", "F-GKLM", 90, "S"),
                          (3, "2024-06-04", "F-GKLM", 45, "D"),
                          (4, "2024-04-11", "F-GKLM", 60, "S"),
                          (5, "2024-05-03", "F-GKLM", 90, "S")])

        app.menu("Edition", "Vérifier le carnet…")
        check = app.window("Vérifier le carnet")
        check.find("2 anomalies : un double clic sur une ligne ouvre son vol.", LABEL)
        lines = check.find("Anomalies", TABLE)
        self.assertEqual([[lines.cell(row, column) for column in range(4)]
                          for row in range(lines.rows)],
                         [["4", "11/04/2024", "F-GKLM",
                           "même date, avion, durée et type de vol que le vol n° 1"],
                          ["5", "03/05/2024", "F-GKLM",
                           "même date, avion, durée et type de vol que le vol n° 2"]])

        cell = lines.cell_extents(1, 3)
        run("xdotool", "mousemove", "--sync", str(cell.x + cell.width // 2),
            str(cell.y + cell.height // 2), "click", "--repeat", "2", "--delay", "80", "1")
        form = app.wait(lambda: app.window_showing("Local bis"), "the form of flight 5")
        form.find("Durée", TEXT).click()
        app.key("ctrl+a")
        app.type("95")
        app.key("Return")
        app.wait(lambda: app.query('SELECT "Durée" FROM Tbl_Vols WHERE Num = 5') == [(95,)],
                 "flight 5 saved")
        check.find("1 anomalie : un double clic sur une ligne ouvre son vol.", LABEL)
        self.assertEqual(lines.rows, 1)
        self.assertEqual(lines.cell(0, 0), "4")
        self.assertEqual(app.quit(), 0)


if __name__ == "__main__":
    driver.main()
