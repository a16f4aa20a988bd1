#!/usr/bin/python3
"""A pilot moving from the old program brings an Access Zivada.mdb. The program asks before it
converts it; on "Oui" the logbook opens on the old flights with their numbers, and the Access
file stays untouched beside it. "Non", or an Access file that is no logbook, ends the program
and leaves the file as it was."""

import filecmp
import os
import shutil
import subprocess
import tempfile

import driver
from driver import BUTTON, TABLE, wait_until

# The test-only writer of Access logbooks, built beside the other test programs.
ACCESS_WRITER = os.path.join(os.path.dirname(driver.PROGRAM_FOLDER), "tests", "data",
                             "make-access-logbook")
NOT_A_LOGBOOK = os.path.join(driver.SOURCE_TREE, "..", "shared", "testdata",
                             "access-jet3-sample.mdb")
QUESTION = ("Le carnet « Zivada.mdb » est au format Access de l'ancien programme.\n\n"
            "Le convertir au format de Tarvelin ? L'original sera gardé tel quel sous un autre "
            "nom.\nSans conversion, Tarvelin ne peut pas l'ouvrir et s'arrête.")


def click(box, caption):
    """Answers a box that another box or the end of the program follows at once."""
    box.find(caption, BUTTON).click()


def next_box(app, previous):
    """The box that replaced the one just answered."""
    def replaced():
        boxes = app.boxes()
        return boxes and boxes[0].texts and boxes[0].texts != previous and boxes[0].buttons
    wait_until(replaced, "the next message box")
    return app.box()


class AccessLogbook(driver.Scenario):
    def start_on(self, make_access_file):
        """The program folder with an Access file as its logbook; the question comes first."""
        folder = tempfile.mkdtemp(prefix="program-", dir=self.session.folder)
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        shutil.copytree(driver.PROGRAM_FOLDER, folder, dirs_exist_ok=True)
        make_access_file(os.path.join(folder, "Zivada.mdb"))
        self.original = os.path.join(folder, "original.mdb")
        shutil.copyfile(os.path.join(folder, "Zivada.mdb"), self.original)
        app = driver.Program(self.session, folder, "tarvelin", "fr_FR.UTF-8")
        self.addCleanup(app.stop)
        question = app.box()
        self.assertEqual("\n".join(question.texts), QUESTION)
        return app, question

    @staticmethod
    def old_logbook(path):
        subprocess.run([ACCESS_WRITER, path], check=True)

    def test_yes_converts_and_the_logbook_opens_on_the_old_flights(self):
        app, question = self.start_on(self.old_logbook)
        click(question, "Oui")
        done = next_box(app, question.texts)
        self.assertEqual(done.texts, ["Le carnet a été converti : 4 vols et 2 avions.\n"
                                      "L'original Access est gardé sous le nom "
                                      "« Zivada-access.mdb »."])
        done.answer("OK")

        self.click_splash_away(app)
        grid = wait_until(lambda: app.window("Tarvelin").find_all(TABLE), "the flights grid")[0]
        self.assertEqual(grid.rows, 4)
        self.assertEqual([grid.cell(0, 0), grid.cell(0, 1), grid.cell(0, 4)],
                         ["40000", "29/02/2024", "ÇA VOLE"])
        self.assertTrue(filecmp.cmp(os.path.join(app.folder, "Zivada-access.mdb"), self.original,
                                    shallow=False))
        self.assertEqual(app.query("SELECT Num, Date, Commentaires FROM Tbl_Vols ORDER BY Num"),
                         [(1, "2019-06-02", 'Premier solo, "enfin"\nbon vent'),
                          (2, "2019-06-09", ""), (5, None, None), (40000, "2024-02-29", "Ω")])
        self.assertEqual(app.query("SELECT seq FROM sqlite_sequence WHERE name = 'Tbl_Vols'"),
                         [(40002,)])
        self.assertEqual(app.quit(), 0)

    def test_no_ends_the_program_and_touches_nothing(self):
        app, question = self.start_on(self.old_logbook)
        click(question, "Non")
        self.assertNotEqual(app.wait_exit(), 0)
        self.assertTrue(filecmp.cmp(app.database, self.original, shallow=False))
        self.assertFalse(os.path.exists(os.path.join(app.folder, "Zivada-access.mdb")))

    def test_an_access_file_that_is_no_logbook_is_refused(self):
        app, question = self.start_on(lambda path: shutil.copyfile(NOT_A_LOGBOOK, path))
        click(question, "Oui")
        refusal = next_box(app, question.texts)
        self.assertEqual(refusal.texts, [
            "Le carnet Access « Zivada.mdb » n'a pas pu être converti.\n\n"
            "Ce fichier Access n'est pas un carnet de vol : la table « Tbl_Vols » manque.\n\n"
            "Le fichier n'a pas été modifié."])
        click(refusal, "OK")
        self.assertNotEqual(app.wait_exit(), 0)
        self.assertTrue(filecmp.cmp(app.database, self.original, shallow=False))


if __name__ == "__main__":
    driver.main()
