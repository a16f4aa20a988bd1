#!/usr/bin/python3
"""A pilot moving from the old program brings an Access Zivada.mdb. The program asks before it
converts it; on "Oui" the logbook opens on the old flights with their numbers, and the Access
file stays untouched beside it. "Non", or an Access file that is no logbook, ends the program
and leaves the file as it was.

The question is the program's first window, up before its accessibility bridge has caught up,
so the boxes are found on the X screen and answered with keys, as a user would; the texts of
the boxes are checked by the widget tests (tests/data/test_accesslogbookoffer.cpp)."""

import filecmp
import os
import shutil
import subprocess
import tempfile

import driver
from driver import TABLE, wait_until

# The test-only writer of Access logbooks, built beside the other test programs.
ACCESS_WRITER = os.path.join(os.path.dirname(driver.PROGRAM_FOLDER), "tests", "data",
                             "make-access-logbook")
NOT_A_LOGBOOK = os.path.join(driver.SOURCE_TREE, "..", "shared", "testdata",
                             "access-jet3-sample.mdb")


def old_logbook(path):
    subprocess.run([ACCESS_WRITER, path], check=True)


class AccessLogbook(driver.Scenario):
    def start_on(self, make_access_file):
        """The program folder with an Access file as its logbook."""
        folder = tempfile.mkdtemp(prefix="program-", dir=self.session.folder)
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        shutil.copytree(driver.PROGRAM_FOLDER, folder, dirs_exist_ok=True)
        make_access_file(os.path.join(folder, "Zivada.mdb"))
        self.original = os.path.join(folder, "original.mdb")
        shutil.copyfile(os.path.join(folder, "Zivada.mdb"), self.original)
        app = driver.Program(self.session, folder, "tarvelin", "fr_FR.UTF-8")
        self.addCleanup(app.stop)
        return app

    def unchanged(self, path):
        return filecmp.cmp(path, self.original, shallow=False)

    def test_yes_converts_and_the_logbook_opens_on_the_old_flights(self):
        app = self.start_on(old_logbook)
        app.answer_first_box("Return")  # "Oui" is the question's default button
        kept = os.path.join(app.folder, "Zivada-access.mdb")
        app.answer_first_box("Return")  # the conversion's report
        self.assertTrue(self.unchanged(kept))

        self.click_splash_away(app)
        grid = wait_until(lambda: app.window("Tarvelin").find_all(TABLE), "the flights grid")[0]
        self.assertEqual(grid.rows, 4)
        self.assertEqual([grid.cell(0, 0), grid.cell(0, 1), grid.cell(0, 4)],
                         ["40000", "29/02/2024", "ÇA VOLE"])
        self.assertEqual(app.query("SELECT Num, Date, Commentaires FROM Tbl_Vols ORDER BY Num"),
                         [(1, "2019-06-02", 'Premier solo, "enfin"\nbon vent'),
                          (2, "2019-06-09", ""), (5, None, None), (40000, "2024-02-29", "Ω")])
        self.assertEqual(app.query("SELECT seq FROM sqlite_sequence WHERE name = 'Tbl_Vols'"),
                         [(40002,)])
        app.close("Tarvelin")
        self.assertEqual(app.wait_exit(), 0)

    def test_no_ends_the_program_and_touches_nothing(self):
        app = self.start_on(old_logbook)
        app.answer_first_box("alt+n")
        self.assertNotEqual(app.wait_exit(), 0)
        self.assertTrue(self.unchanged(app.database))
        self.assertEqual(sorted(name for name in os.listdir(app.folder) if name.endswith(".mdb")),
                         ["Zivada.mdb", "original.mdb"])

    def test_an_access_file_that_is_no_logbook_is_refused(self):
        app = self.start_on(lambda path: shutil.copyfile(NOT_A_LOGBOOK, path))
        app.answer_first_box("Return")
        app.answer_first_box("Return")  # the refusal
        self.assertNotEqual(app.wait_exit(), 0)
        self.assertTrue(self.unchanged(app.database))
        self.assertEqual(sorted(name for name in os.listdir(app.folder) if name.endswith(".mdb")),
                         ["Zivada.mdb", "original.mdb"])


if __name__ == "__main__":
    driver.main()
