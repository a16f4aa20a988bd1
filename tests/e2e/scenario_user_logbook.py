#!/usr/bin/python3
"""A pilot starts an installed copy for the first time: its folder holds no logbook and is not
the pilot's to write, so the program makes the pilot's own logbook in the data folder, says once
where it is, and keeps its backups beside it. The program runs as an unprivileged user, as an
installed copy does (root would write anywhere); the accessibility bus is root's, so the windows
are found and answered through the X server alone."""

import os
import pwd
import shutil
import sqlite3
import subprocess

import driver
from driver import run, wait_until


def x_windows(app):
    """(id, title, type) of the program's shown X windows."""
    found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(app.pid),
                            "--name", "."], capture_output=True, text=True)
    windows = []
    for window in found.stdout.split():
        title = subprocess.run(["xdotool", "getwindowname", window], capture_output=True,
                               text=True).stdout.strip()
        kind = subprocess.run(["xprop", "-id", window, "_NET_WM_WINDOW_TYPE"],
                              capture_output=True, text=True).stdout
        windows.append((window, title, "DIALOG" if "DIALOG" in kind else "NORMAL"))
    return windows


def shown(app, kind):
    """The X window titled Tarvelin of that kind: DIALOG for a box, NORMAL for the logbook."""
    app.check_running()
    return next((window for window, title, found in x_windows(app)
                 if title == "Tarvelin" and found == kind), None)


def tables(path):
    connection = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        return sorted(row[0] for row in connection.execute(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'Tbl_%'"))
    finally:
        connection.close()


class UserLogbook(driver.Scenario):
    def setUp(self):
        nobody = pwd.getpwnam("nobody")
        self.user = (nobody.pw_uid, nobody.pw_gid)
        # Every user may pass through the scenario's folders; only the home is the pilot's.
        os.chmod(self.session.folder, 0o711)
        self.program = self.program_folder()
        shutil.copytree(driver.PROGRAM_FOLDER, self.program, dirs_exist_ok=True)
        for name in ("Zivada.mdb", "Sauvegardes"):
            path = os.path.join(self.program, name)
            if os.path.isdir(path):
                shutil.rmtree(path)
            elif os.path.exists(path):
                os.remove(path)
        os.chmod(self.program, 0o755)
        self.home = self.program_folder()
        os.chmod(self.home, 0o700)
        runtime = os.path.join(self.home, "run")
        os.mkdir(runtime, 0o700)
        for path in (self.home, runtime):
            os.chown(path, *self.user)
        self.data = os.path.join(self.home, "données")
        self.environment = {"HOME": self.home, "XDG_DATA_HOME": self.data,
                            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
                            "XDG_RUNTIME_DIR": runtime}

    def start_installed(self):
        app = self.launch(self.program, environment=self.environment, user="nobody")
        self.assertEqual(run("ps", "-o", "user=", "-p", str(app.pid)).strip(), "nobody")
        return app

    @staticmethod
    def wait_for_logbook_window(app):
        """The splash gives way to the logbook window after its three seconds."""
        return app.wait(lambda: shown(app, "NORMAL"), "the logbook window")

    def test_first_start_makes_the_pilots_own_logbook(self):
        logbook = os.path.join(self.data, "Tarvelin", "Zivada.mdb")
        app = self.start_installed()
        box = app.wait(lambda: shown(app, "DIALOG"), "the box that says where the logbook is")
        self.assertEqual(tables(logbook), ["Tbl_Avions", "Tbl_Vols"])
        self.assertEqual(os.stat(logbook).st_uid, self.user[0])
        run("xdotool", "windowactivate", "--sync", box)
        app.key("Return")

        window = self.wait_for_logbook_window(app)
        backups = os.path.join(self.data, "Tarvelin", "Sauvegardes")
        app.wait(lambda: os.path.isdir(backups) and os.listdir(backups), "a backup beside it")
        self.assertFalse(os.path.exists(os.path.join(self.program, "Zivada.mdb")))
        self.assertFalse(os.path.exists(os.path.join(self.program, "Sauvegardes")))
        run("wmctrl", "-i", "-c", window)
        self.assertEqual(app.wait_exit(), 0)

        # Told once: the next start goes straight to the logbook.
        app = self.start_installed()
        self.wait_for_logbook_window(app)
        self.assertIsNone(shown(app, "DIALOG"))
        run("wmctrl", "-i", "-c", shown(app, "NORMAL"))
        self.assertEqual(app.wait_exit(), 0)


if __name__ == "__main__":
    driver.main()
