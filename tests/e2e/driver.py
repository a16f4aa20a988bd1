"""Drives the real program on a real X display, as a user and a screen reader would.

Each scenario file is a unittest module that ends with `driver.main()`. It runs under a session
of its own: a D-Bus session (the module re-executes itself under dbus-run-session), Xvfb that
never resets, the openbox window manager and the accessibility bus. Keys and clicks go through
the X server (xdotool); state is read through the accessibility bus and the logbook file.

Usage: /usr/bin/python3 scenario_x.py [program folder] [schema.sql]
(defaults: build/Tarvelin and app/resources/schema.sql of this source tree)

Writing a scenario
    class AddFlight(driver.Scenario):          a unittest.TestCase; one X display per file
        def test_story(self):
            app = self.start(aircraft=[("F-GABC", "C152", "CLUB")],
                             flights=[flight("2024-05-01", duration=60)])
            app.menu("Edition", "Nouveau")
            form = app.window("Ajouter un vol")
            form.find("Durée", TEXT).click(); app.type("45"); app.key("Delete")
            self.assertEqual(app.query("SELECT Durée FROM Tbl_Vols"), [(45,)])

Scenario (unittest.TestCase)
    start(flights=(), aircraft=(), lang="fr_FR.UTF-8", program="tarvelin", files={},
          arguments=()) -> Program
        copies the program folder into a temporary folder with a logbook made for the test
        and the given files (name -> text), starts the program with the arguments (names of
        those files among them), clicks the splash away and waits for the logbook window
    program_folder() -> path     an empty temporary folder, for a program folder made by hand
    launch(folder, program="tarvelin", lang=..., arguments=(), environment={}, user=None)
        -> Program               starts a program of that folder as it is (no splash handling),
                                 with those variables added to its environment, and as that
                                 user (through setpriv) when one is named
    (start() takes environment= too)
    flight(date, avion=..., type=..., societe=..., duree=60, vol="S", commentaires="", num=None)
        -> a row for start(flights=...); date is ISO text, or None for a Null date

Program
    window(title) -> Node        waits for a shown window of that title
    window_showing(text) -> Node or None  a shown window with a text box reading `text` (for
                                 a window without a title)
    windows() -> [Node]          the shown windows (frames, dialogs, boxes)
    wait(check, what)            wait_until, but fails at once if the program ends
    box() -> Box                 waits for a message box with its text and buttons
    no_box()                     fails if a message box is shown
    menu(*path, window="Tarvelin")  chooses in a menu bar with the mouse: menu("Edition", "Nouveau")
    type(text), key(*names)      X keys to the focused window: key("Delete"), key("ctrl+z")
    close(window)                the window manager's close request on that window
    x_windows() -> set           the program's X windows on screen (a pop-up, such as a
                                 calendar, shows as one more; the bus may not list it)
    active_title() -> str        the title of the window the window manager made active
    answer_first_box(key)        a key in the next box that becomes active, found on the X screen
                                 (for the boxes shown before the accessibility bridge is up)
    query(sql, *params) -> rows  reads the logbook file
    clipboard() -> str           the text the X clipboard holds (through xclip)
    opened() -> [[args]]         the calls of the desktop opener (xdg-open stand-in)
    quit() -> exit code          "Fichier" > "Quitter", waits for the end of the process
    running, exit_code, stop()   stop() kills; the scenario stops every program at its end
    screenshot(path)             the whole X screen as a PNG, to look at by hand

Node (an accessible object; searches wait, reads do not)
    find(name, role=None, timeout, description=None) -> Node
                                 the first shown descendant of that name, role and description;
                                 a label showing a value is found by its description
    find_all(role, name, description) -> [Node]  the shown descendants that match
    name, description, role, text, enabled, focused, showing, children
    wait_text(expected)          waits for the text to read `expected`
    click(button=1)              an X mouse click at the centre of its extents
    choose(entry)                a combo box's drop arrow, then its entry, with the mouse
    press()                      its first accessible action (as a screen reader does)
    cell(row, column) -> str     the text of a table cell, row 0 being the first data row
    click_cell(row, column, button=1, holding=())  an X mouse click at the centre of that
                                 cell, with keys held down: click_cell(0, 0, holding=["shift"])
    rows -> int                  the data rows of a table

Box (Node)
    texts -> [str], buttons -> [str], answer(caption)  clicks that button

wait_until(check, what, timeout) polls `check` until it returns a true value and returns it.
Roles for find(): TEXT, LABEL, BUTTON, FRAME, DIALOG, ALERT, TABLE, MENU_ITEM, COMBO,
LIST_ITEM, CHECK_BOX.
"""

import os
import random
import re
import shutil
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import warnings
import zlib

import pyatspi

# pyatspi calls functions that its own library marks as deprecated.
warnings.filterwarnings("ignore", category=DeprecationWarning, module="pyatspi")

SOURCE_TREE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PROGRAM_FOLDER = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                                 os.path.join(SOURCE_TREE, "build", "Tarvelin"))
SCHEMA = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else
                         os.path.join(SOURCE_TREE, "app", "resources", "schema.sql"))

# Generous: a program under a sanitizer on a loaded 2-core machine starts many times slower.
WAIT_S = float(os.environ.get("TARVELIN_E2E_WAIT_S", "90"))
POLL_S = 0.1
SESSION_MARK = "TARVELIN_E2E_SESSION"
SCREEN = "1280x1016"  # a size other servers are unlikely to have

TEXT, LABEL, BUTTON = pyatspi.ROLE_TEXT, pyatspi.ROLE_LABEL, pyatspi.ROLE_PUSH_BUTTON
FRAME, DIALOG, ALERT = pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT
TABLE, MENU_ITEM, COMBO = pyatspi.ROLE_TABLE, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_COMBO_BOX
LIST_ITEM, CHECK_BOX = pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_CHECK_BOX


def wait_until(check, what, timeout=None):
    """Polls check() until it returns a true value, and returns that value."""
    deadline = time.monotonic() + (WAIT_S if timeout is None else timeout)
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}" + screenshot_on_failure())
        time.sleep(POLL_S)


def screenshot_on_failure():
    """With TARVELIN_E2E_SHOTS naming a folder, a failed wait leaves a picture of the screen."""
    folder = os.environ.get("TARVELIN_E2E_SHOTS")
    if not folder or "DISPLAY" not in os.environ:
        return ""
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, time.strftime("e2e-%H%M%S.png"))
    try:
        screenshot(path)
    except (subprocess.CalledProcessError, RuntimeError):
        return ""
    return f" (screen: {path})"


def display_socket_in_use(number):
    with open("/proc/net/unix", encoding="utf-8") as sockets:
        return re.search(rf"/tmp/\.X11-unix/X{number}$", sockets.read(), re.MULTILINE) is not None


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


# ---------------------------------------------------------------- the X session


class Session:
    """Xvfb, a window manager and the accessibility bus, for the life of a scenario file."""

    def __init__(self):
        self.processes = []
        self.folder = tempfile.mkdtemp(prefix="tarvelin-e2e-")
        try:
            self.start_display()
            os.environ["XDG_RUNTIME_DIR"] = self.private_folder("runtime")
            self.spawn("openbox", ["openbox", "--config-file", self.openbox_config()])
            self.wait_for(lambda: subprocess.run(["wmctrl", "-m"], capture_output=True)
                          .returncode == 0, "openbox")
            self.spawn("at-spi-bus", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
            self.wait_for(self.accessibility_bus_up, "at-spi-bus")
            wait_until(self.registry_answers, "the accessibility registry")
        except BaseException:
            self.close()
            raise

    def start_display(self):
        """Xvfb on a display no other server of this machine uses.

        Other sessions may run their own servers at the same time, some without a lock file in
        this /tmp; a client reaching one of them would fail or, worse, drive it. So the number is
        drawn at random among those that no lock file or socket names, and the server is
        checked to be ours by its unusual screen size."""
        for attempt in range(10):
            number = random.randrange(200, 60000)
            if os.path.exists(f"/tmp/.X{number}-lock") or display_socket_in_use(number):
                continue
            server = self.spawn("Xvfb", ["Xvfb", f":{number}", "-noreset", "-nolisten", "tcp",
                                         "-screen", "0", SCREEN + "x24"])
            os.environ["DISPLAY"] = f":{number}"
            try:
                wait_until(lambda: server.poll() is not None or self.screen_is_ours(),
                           "the X server", timeout=30)
            except AssertionError:
                pass
            if server.poll() is None and self.screen_is_ours():
                return
            self.stop(server)
        raise RuntimeError("no X server could be started: " + self.log("Xvfb"))

    @staticmethod
    def screen_is_ours():
        found = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True)
        return found.returncode == 0 and found.stdout.split() == SCREEN.split("x")

    def wait_for(self, check, name):
        try:
            wait_until(check, name)
        except AssertionError as error:
            raise AssertionError(f"{error}; its output:\n{self.log(name)}") from None

    def log(self, name):
        with open(os.path.join(self.folder, name + ".log"), encoding="utf-8",
                  errors="replace") as log:
            return log.read()

    def private_folder(self, name):
        path = os.path.join(self.folder, name)
        os.makedirs(path, mode=0o700, exist_ok=True)
        return path

    def openbox_config(self):
        # No desktop menu of the distribution: openbox would complain it lacks one.
        path = os.path.join(self.folder, "openbox.xml")
        with open(path, "w", encoding="utf-8") as config:
            config.write('<?xml version="1.0"?><openbox_config '
                         'xmlns="http://openbox.org/3.4/rc"><menu/></openbox_config>\n')
        return path

    @staticmethod
    def accessibility_bus_up():
        return subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                               "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                              capture_output=True).returncode == 0

    @staticmethod
    def registry_answers():
        # A client that cannot register with the registry aborts in the accessibility library
        # itself, which no try can catch: so a throwaway process registers first, and the
        # registry is up before this one or any program asks it anything.
        probe = "import pyatspi; pyatspi.Registry.getDesktop(0).childCount"
        return subprocess.run([sys.executable, "-c", probe], capture_output=True,
                              timeout=60).returncode == 0

    def spawn(self, name, command, **options):
        with open(os.path.join(self.folder, name + ".log"), "wb") as log:
            process = subprocess.Popen(command, start_new_session=True, stdout=log,
                                       stderr=subprocess.STDOUT, **options)
        self.processes.append(process)
        return process

    def close(self):
        for process in reversed(self.processes):
            self.stop(process)
        shutil.rmtree(self.folder, ignore_errors=True)

    @staticmethod
    def stop(process):
        try:
            os.killpg(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()


# ---------------------------------------------------------------- logbooks


def flight(date, avion="F-GABC", type="C152", societe="AEROCLUB", duree=60, vol="S",
           commentaires="", num=None):
    return (num, date, avion, type, societe, duree, vol, commentaires)


def make_logbook(path, flights=(), aircraft=()):
    with open(SCHEMA, encoding="utf-8") as schema:
        statements = schema.read()
    connection = sqlite3.connect(path)
    connection.executescript(statements)
    connection.executemany(
        'INSERT INTO Tbl_Vols (Num, Date, Avion, Type, "Société", "Durée", Vol, Commentaires) '
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)", flights)
    connection.executemany('INSERT INTO Tbl_Avions (Avion, Type_Avion, "Société") VALUES (?, ?, ?)',
                           aircraft)
    connection.commit()
    connection.close()


# ---------------------------------------------------------------- accessible objects


class Node:
    def __init__(self, accessible, program):
        self.accessible = accessible
        self.program = program

    def __repr__(self):
        try:
            return f"<{self.role} {self.name!r}>"
        except Exception:  # gone from the bus: its window closed
            return "<an object that is gone>"

    @property
    def name(self):
        return self.accessible.name

    @property
    def description(self):
        return self.accessible.description

    @property
    def role(self):
        return self.accessible.getRoleName()

    def has_state(self, state):
        return self.accessible.getState().contains(state)

    @property
    def showing(self):
        # The entries of a closed combo box list say they are showing: their list does not.
        parent = self.accessible.parent
        return self.has_state(pyatspi.STATE_SHOWING) and (
            parent is None or parent.getState().contains(pyatspi.STATE_SHOWING))

    @property
    def enabled(self):
        return self.has_state(pyatspi.STATE_ENABLED)

    @property
    def focused(self):
        return self.has_state(pyatspi.STATE_FOCUSED)

    @property
    def text(self):
        """The text of a box, or the name of anything that has no text of its own."""
        try:
            text = self.accessible.queryText()
        except NotImplementedError:
            return self.name
        return text.getText(0, -1)

    @property
    def children(self):
        return [Node(child, self.program) for child in self.accessible if child is not None]

    def descendants(self):
        for child in self.accessible:
            if child is None:
                continue
            yield Node(child, self.program)
            yield from Node(child, self.program).descendants()

    def find_all(self, role=None, name=None, description=None):
        try:
            return [node for node in self.descendants() if node.showing and
                    (role is None or node.accessible.getRole() == role) and
                    (name is None or node.name == name) and
                    (description is None or node.description == description)]
        except Exception:  # a window that went away while it was walked
            return []

    def find(self, name=None, role=None, timeout=None, description=None):
        def found():
            nodes = self.find_all(role, name, description)
            return nodes[0] if nodes else None
        wanted = repr(name) if description is None else f"{name!r} described {description!r}"
        return wait_until(found, f"{wanted} in {self!r}", timeout)

    def wait_text(self, expected, timeout=None):
        """Waits for the text to read `expected`; a failure says what it read last."""
        seen = []
        def reads():
            self.program.check_running()
            seen[:] = [self.text]
            return seen[0] == expected
        try:
            wait_until(reads, f"{expected!r} in {self!r}", timeout)
        except AssertionError as error:
            raise AssertionError(f"{error}; it reads {seen[0]!r}" if seen else str(error)) from None

    def centre(self):
        extents = self.accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return extents.x + extents.width // 2, extents.y + extents.height // 2

    def click(self, button=1):
        x, y = self.centre()
        run("xdotool", "mousemove", "--sync", str(x), str(y), "click", str(button))

    def press(self):
        self.accessible.queryAction().doAction(0)

    def choose(self, entry):
        """Picks an entry of a combo box with the mouse: its drop arrow, then the entry."""
        extents = self.accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        run("xdotool", "mousemove", "--sync", str(extents.x + extents.width - 6),
            str(extents.y + extents.height // 2), "click", "1")
        self.find(entry, pyatspi.ROLE_LIST_ITEM).click()

    @property
    def rows(self):
        return self.accessible.queryTable().nRows

    def cell(self, row, column):
        # Qt's tables give their header cells apart: row 0 is the first data row.
        return self.accessible.queryTable().getAccessibleAt(row, column).name

    def cell_extents(self, row, column):
        cell = self.accessible.queryTable().getAccessibleAt(row, column)
        return cell.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)

    def click_cell(self, row, column, button=1, holding=()):
        extents = self.cell_extents(row, column)
        held = [word for key in holding for word in ("keydown", key)]
        released = [word for key in reversed(holding) for word in ("keyup", key)]
        run("xdotool", *held, "mousemove", "--sync", str(extents.x + extents.width // 2),
            str(extents.y + extents.height // 2), "click", str(button), *released)


class Box(Node):
    """A message box."""

    @property
    def texts(self):
        return [node.name for node in self.find_all(pyatspi.ROLE_LABEL) if node.name]

    @property
    def buttons(self):
        return [node.name for node in self.find_all(pyatspi.ROLE_PUSH_BUTTON)]

    def answer(self, caption):
        self.find(caption, pyatspi.ROLE_PUSH_BUTTON).click()
        wait_until(lambda: not self.program.boxes(), f"the box to close after {caption!r}")


# ---------------------------------------------------------------- the program


class Program:
    def __init__(self, session, folder, executable, lang, arguments=(), extra_environment={},
                 user=None):
        self.session = session
        self.folder = folder
        self.database = os.path.join(folder, "Zivada.mdb")
        # The driver's own files stay out of the program folder, which holds only the program's.
        self.own_folder = tempfile.mkdtemp(prefix="run-", dir=session.folder)
        bin_folder = self.opener_stand_in()
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           LANG=lang, LC_ALL="", LANGUAGE="", TZ="Europe/Paris",
                           HOME=session.private_folder("home"),
                           PATH=bin_folder + os.pathsep + os.environ.get("PATH", ""),
                           QT_LOGGING_RULES="qt.multimedia*=false;qt.accessibility*=false")
        environment.update(extra_environment)
        # setpriv runs the program in its own process, so the process is still the program's.
        as_user = ["setpriv", f"--reuid={user}", "--regid=nogroup", "--clear-groups"] if user else []
        self.stderr_path = os.path.join(self.own_folder, "stderr.txt")
        with open(self.stderr_path, "wb") as stderr:
            self.process = subprocess.Popen([*as_user, os.path.join(folder, executable), *arguments],
                                            cwd=folder,
                                            env=environment, stdout=subprocess.DEVNULL,
                                            stderr=stderr)
        self.pid = self.process.pid
        self.answered_box = None

    def opener_stand_in(self):
        bin_folder = os.path.join(self.own_folder, "bin")
        os.makedirs(bin_folder)
        script = os.path.join(bin_folder, "xdg-open")
        with open(script, "w", encoding="utf-8") as file:
            file.write('#!/bin/sh\nprintf "%s\\t" "$@" >> "$0.log"\necho >> "$0.log"\n')
        os.chmod(script, 0o755)
        self.opener_log = script + ".log"
        return bin_folder

    # --- the process

    @property
    def running(self):
        return self.process.poll() is None

    @property
    def exit_code(self):
        return self.process.poll()

    def stderr(self):
        with open(self.stderr_path, encoding="utf-8", errors="replace") as file:
            return file.read()

    def stop(self):
        if self.running:
            self.process.kill()
        self.process.wait()

    def wait_exit(self, what="the program to end"):
        wait_until(lambda: not self.running, what)
        return self.process.returncode

    def quit(self):
        self.menu("Fichier", "Quitter")
        return self.wait_exit()

    def wait(self, check, what, timeout=None):
        """wait_until, failing at once with the program's output if the program ends."""
        def checked():
            self.check_running()
            return check()
        return wait_until(checked, what, timeout)

    def check_running(self):
        if not self.running:
            raise AssertionError(f"the program ended with code {self.exit_code}:\n{self.stderr()}")

    # --- the accessible tree

    def application(self):
        self.check_running()
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            try:
                if application is not None and application.get_process_id() == self.pid:
                    return Node(application, self)
            except Exception:  # an application that went away while we looked
                continue
        return None

    def windows(self):
        application = self.application()
        if application is None:
            return []
        try:
            return [node for node in application.children if node.showing]
        except Exception:
            return []

    def boxes(self):
        return [Box(node.accessible, self) for node in self.windows()
                if node.accessible.getRole() == pyatspi.ROLE_ALERT]

    def window(self, title, timeout=None):
        def shown():
            for node in self.windows():
                if node.name == title and node.accessible.getRole() != pyatspi.ROLE_ALERT:
                    return node
            return None
        return wait_until(shown, f"the window {title!r}", timeout)

    def window_showing(self, text):
        for window in self.windows():
            if any(box.text == text for box in window.find_all(pyatspi.ROLE_TEXT)):
                return window
        return None

    def box(self, timeout=None):
        def ready():
            boxes = self.boxes()
            # A box shows on the bus before its text and buttons do.
            if boxes and boxes[0].texts and boxes[0].buttons:
                return boxes[0]
            return None
        return wait_until(ready, "a message box", timeout)

    def no_box(self):
        boxes = self.boxes()
        if boxes:
            raise AssertionError(f"unexpected message box: {boxes[0].texts}")

    def menu(self, *path, window="Tarvelin"):
        """Opens a menu of a window's menu bar and chooses its items, with the mouse."""
        node = self.window(window).find(path[0], pyatspi.ROLE_MENU_ITEM)
        for caption in path[1:]:
            node.click()
            node = wait_until(lambda: self.menu_item(caption), f"the menu item {caption!r}")
        node.click()

    def menu_item(self, caption):
        # An opened menu is a window of its own on the bus.
        for window in self.windows():
            for node in window.find_all(pyatspi.ROLE_MENU_ITEM, caption):
                if node.accessible.parent.getState().contains(pyatspi.STATE_SHOWING):
                    return node
        return None

    # --- X input and the window manager

    def type(self, text):
        run("xdotool", "type", "--delay", "30", text)

    def key(self, *names):
        run("xdotool", "key", "--delay", "30", *names)

    def x_window(self, title):
        pattern = "".join("\\" + c if c in ".^$*+?()[]{}|\\" else c for c in title)
        found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                                str(self.pid), "--name", f"^{pattern}$"],
                               capture_output=True, text=True)
        ids = found.stdout.split()
        if not ids:
            raise AssertionError(f"no X window titled {title!r}")
        return ids[0]

    def x_windows(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.pid),
                                "--name", ""], capture_output=True, text=True)
        return set(found.stdout.split())

    def close(self, title):
        """The window manager's close request, as the title bar's close button sends it."""
        run("wmctrl", "-i", "-c", self.x_window(title))

    def active_title(self):
        found = subprocess.run(["xdotool", "getactivewindow", "getwindowname"],
                               capture_output=True, text=True)
        return found.stdout.strip()

    def answer_first_box(self, key):
        """Waits for a box of the program, other than the one answered last, to be the active
        window, and presses a key in it. For boxes up before the accessibility bridge has caught
        up (the program's first windows), found on the X screen as a user sees them."""
        def box_active():
            active = subprocess.run(["xdotool", "getactivewindow"], capture_output=True,
                                    text=True).stdout.strip()
            if not active or active == self.answered_box:
                return None
            boxes = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                                    str(self.pid), "--name", "^Tarvelin$"],
                                   capture_output=True, text=True).stdout.split()
            return active if active in boxes else None
        self.answered_box = self.wait(box_active, "a box of the program active")
        self.key(key)

    def screenshot(self, path):
        screenshot(path)

    # --- files

    def query(self, sql, *parameters):
        connection = sqlite3.connect(f"file:{self.database}?mode=ro", uri=True)
        try:
            return connection.execute(sql, parameters).fetchall()
        finally:
            connection.close()

    def clipboard(self):
        found = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                               timeout=30)
        return found.stdout.decode("utf-8") if found.returncode == 0 else ""

    def opened(self):
        if not os.path.exists(self.opener_log):
            return []
        with open(self.opener_log, encoding="utf-8") as log:
            return [line.rstrip("\n").rstrip("\t").split("\t") for line in log]


# ---------------------------------------------------------------- screenshots


def screenshot(path):
    """The whole X screen as a PNG."""
    # Xvfb leaves some windows out of the root's picture: the active one is laid on top.
    width, height, rows = xwd_pixels(capture("-root"))
    active = subprocess.run(["xdotool", "getactivewindow"], capture_output=True,
                            text=True).stdout.strip()
    if active:
        info = run("xwininfo", "-id", active)
        left = int(info.split("Absolute upper-left X:")[1].split()[0])
        top = int(info.split("Absolute upper-left Y:")[1].split()[0])
        window_width, window_height, window_rows = xwd_pixels(capture("-id", active))
        for y, window_row in enumerate(window_rows):
            if 0 <= top + y < height and 0 <= left and left + window_width <= width:
                row = bytearray(rows[top + y])
                row[left * 3:(left + window_width) * 3] = window_row
                rows[top + y] = bytes(row)
    write_png(path, width, height, rows)


def capture(*window):
    return subprocess.run(["xwd", "-silent", *window], check=True, capture_output=True).stdout


def xwd_pixels(dump):
    """Width, height and RGB rows of a TrueColor xwd dump, least significant byte first."""
    header = struct.unpack(">25I", dump[:100])
    header_size, width, height = header[0], header[4], header[5]
    bits_per_pixel, bytes_per_line, colour_count = header[11], header[12], header[19]
    step = bits_per_pixel // 8
    if step not in (3, 4):
        raise RuntimeError(f"a screen of {bits_per_pixel} bits per pixel cannot be read")
    start = header_size + colour_count * 12
    rows = []
    for y in range(height):
        line = dump[start + y * bytes_per_line: start + y * bytes_per_line + width * step]
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[2::step], line[1::step], line[0::step]
        rows.append(bytes(rgb))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\0" + row for row in rows)
    with open(path, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n" +
                  chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


# ---------------------------------------------------------------- scenarios


class Scenario(unittest.TestCase):
    session = None

    @classmethod
    def setUpClass(cls):
        cls.session = Session()

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def start(self, flights=(), aircraft=(), lang="fr_FR.UTF-8", program="tarvelin", files={},
              arguments=(), environment={}):
        folder = self.program_folder()
        shutil.copytree(PROGRAM_FOLDER, folder, dirs_exist_ok=True)
        database = os.path.join(folder, "Zivada.mdb")
        if os.path.exists(database):
            os.remove(database)
        make_logbook(database, flights, aircraft)
        for name, text in files.items():
            with open(os.path.join(folder, name), "w", encoding="utf-8") as file:
                file.write(text)
        app = self.launch(folder, program, lang, arguments, environment)
        if program == "tarvelin":
            self.click_splash_away(app)
            app.window("Tarvelin")
            wait_until(lambda: app.active_title() == "Tarvelin", "the logbook window active")
        return app

    def program_folder(self):
        """An empty temporary folder, removed at the end of the test."""
        folder = tempfile.mkdtemp(prefix="program-", dir=self.session.folder)
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        return folder

    def launch(self, folder, program="tarvelin", lang="fr_FR.UTF-8", arguments=(), environment={},
               user=None):
        """Starts a program of a folder as it is, and no more; stopped at the end of the test."""
        app = Program(self.session, folder, program, lang, arguments, environment, user)
        self.addCleanup(app.stop)
        return app

    @staticmethod
    def click_splash_away(app):
        """Clicks the splash (a window without title) if the logbook has not replaced it yet."""
        def splash_or_logbook():
            windows = app.windows()
            splash = [node for node in windows if node.name == "" and node.role == "frame"]
            return splash or any(node.name == "Tarvelin" for node in windows)
        found = wait_until(splash_or_logbook, "the splash or the logbook window")
        if isinstance(found, list):
            found[0].click()


def main():
    """Runs the scenarios of the calling module in a D-Bus session of their own."""
    if os.environ.get(SESSION_MARK) != "1":
        command = ["dbus-run-session", "--", sys.executable, sys.argv[0], *sys.argv[1:]]
        sys.exit(subprocess.run(command, env=dict(os.environ, **{SESSION_MARK: "1"})).returncode)
    # A runner of our own: unittest's would reset the warning filters set above.
    unittest.main(argv=sys.argv[:1], testRunner=unittest.TextTestRunner(verbosity=2))
