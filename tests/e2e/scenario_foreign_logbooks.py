#!/usr/bin/python3
"""Files that would harm a pilot's flights, met on the real program in French: a damaged logbook
at start, with a good backup beside it, is restored from that backup; a logbook from elsewhere
carrying a trigger is cleaned into a new one at start; and a backup carrying a trigger is
refused by the Fichier menu's restore, which changes nothing."""

import os
import shutil
import sqlite3

import driver
from driver import BUTTON, TABLE, flight, make_logbook, wait_until
from logbookfiles import FLIGHTS, pick_file, rows

PURGE = ("CREATE TRIGGER purge AFTER INSERT ON Tbl_Vols BEGIN DELETE FROM Tbl_Vols "
         "WHERE Num <> NEW.Num; END")
BACKUP_NAME = "Zivada_2026-11-03_14-50-00.mdb"


def with_trigger(path):
    connection = sqlite3.connect(path)
    connection.execute(PURGE)
    connection.commit()
    connection.close()


def damage_pages(path):
    """Every page past the first, which names the tables, made unreadable."""
    with open(path, "r+b") as file:
        data = bytearray(file.read())
        for index in range(4096, len(data), 7):
            data[index] = 0x5A
        file.seek(0)
        file.write(data)


class ForeignLogbooks(driver.Scenario):
    def folder_with(self, make):
        """A program folder whose logbook is made by `make`, the program started on it."""
        folder = self.program_folder()
        shutil.copytree(driver.PROGRAM_FOLDER, folder, dirs_exist_ok=True)
        database = os.path.join(folder, "Zivada.mdb")
        if os.path.exists(database):
            os.remove(database)
        make(database)
        return self.launch(folder)

    def grid_registrations(self, app):
        grid = wait_until(lambda: app.window("Tarvelin").find_all(TABLE), "the flights grid")[0]
        return sorted(grid.cell(row, 2) for row in range(grid.rows))

    def test_damaged_logbook_is_restored_from_the_last_good_backup(self):
        many = FLIGHTS + [flight("2024-06-%02d" % day, duree=day) for day in range(1, 29)]

        def damaged_with_a_backup(database):
            make_logbook(database, FLIGHTS, [("F-GABC", "C152", "AEROCLUB")])
            backups = os.path.join(os.path.dirname(database), "Sauvegardes")
            os.mkdir(backups)
            shutil.copyfile(database, os.path.join(backups, BACKUP_NAME))
            os.remove(database)
            make_logbook(database, many)
            damage_pages(database)
            self.damaged = open(database, "rb").read()

        app = self.folder_with(damaged_with_a_backup)
        self.click_splash_away(app)
        offer = app.box()
        self.assertEqual(offer.texts, [
            f"Tarvelin ne peut pas ouvrir le carnet « {app.database} » : le fichier est "
            "endommagé.\n\nRéponse du moteur de base de données : database disk image is "
            "malformed\n\nLa dernière sauvegarde en bon état date du 03/11/2026 à 14:50 et "
            "compte 2 vols.\nRestaurer la dernière sauvegarde ? Le fichier actuel sera gardé à "
            "côté du carnet.\n(Non : Tarvelin s'arrête.)"])
        self.assertEqual(sorted(offer.buttons), ["Non", "Oui"])
        # The answer is followed at once by the report, so no moment without a box to wait for.
        offer.find("Oui", BUTTON).click()
        report = ("La sauvegarde du 03/11/2026 à 14:50 a été restaurée : 2 vols.\nLe fichier "
                  "endommagé est gardé sous le nom « Zivada-endommage.mdb ».")
        app.wait(lambda: any(box.texts == [report] for box in app.boxes()),
                 "the box saying the backup is restored")
        # No window of the program is up yet: the box is answered once the window manager has
        # made it the active window, with its default button.
        app.answer_first_box("Return")

        self.assertEqual(self.grid_registrations(app), ["F-GABC", "F-HBCD"])
        self.assertEqual(rows(app.database),
                         rows(os.path.join(app.folder, "Sauvegardes", BACKUP_NAME)))
        with open(os.path.join(app.folder, "Zivada-endommage.mdb"), "rb") as kept:
            self.assertEqual(kept.read(), self.damaged)
        self.assertEqual(app.quit(), 0)

    def test_logbook_carrying_a_trigger_is_cleaned_at_start(self):
        def logbook_with_trigger(database):
            make_logbook(database, FLIGHTS, [("F-GABC", "C152", "AEROCLUB")])
            with_trigger(database)

        app = self.folder_with(logbook_with_trigger)
        # The question comes before the splash, up before the accessibility bridge: answered
        # as a user would, with "Oui", its default button, then the report's OK.
        app.answer_first_box("Return")
        app.answer_first_box("Return")
        self.click_splash_away(app)
        self.assertEqual(self.grid_registrations(app), ["F-GABC", "F-HBCD"])
        self.assertEqual(app.query("SELECT type, name FROM sqlite_master WHERE type = 'trigger'"),
                         [])
        original = sqlite3.connect(os.path.join(app.folder, "Zivada-original.mdb"))
        self.assertEqual(original.execute("SELECT name FROM sqlite_master WHERE type = "
                                          "'trigger'").fetchall(), [("purge",)])
        original.close()
        self.assertEqual(app.quit(), 0)

    def test_restore_refuses_a_backup_carrying_a_trigger(self):
        app = self.start(aircraft=[("F-GABC", "C152", "AEROCLUB")], flights=FLIGHTS)
        trap = os.path.join(app.folder, "sauvegarde-piegee.mdb")
        make_logbook(trap, [flight("2023-01-01")])
        with_trigger(trap)
        before = rows(app.database)

        app.menu("Fichier", "Restaurer une sauvegarde…")
        pick_file(app, "Restaurer une sauvegarde", trap)
        refusal = app.box()
        self.assertEqual(refusal.texts, [
            "Rien n'a été restauré.\nLe fichier choisi contient autre chose qu'un carnet de "
            "vols : le déclencheur « purge ».\nCela pourrait modifier ou cacher des vols : il "
            "ne peut pas être restauré."])
        refusal.answer("OK")
        self.assertEqual(rows(app.database), before)
        self.assertEqual(self.grid_registrations(app), ["F-GABC", "F-HBCD"])
        self.assertEqual(app.query("SELECT name FROM sqlite_master WHERE type = 'trigger'"), [])


if __name__ == "__main__":
    driver.main()
