#!/usr/bin/python3
"""The README's pictures: the logbook, the flight form, the totals, the yearly chart and the
hours calculator, shot on a virtual X screen from a sample logbook (scripts/screenshots).

Usage: /usr/bin/python3 scripts/screenshots.py [program folder] [schema.sql]"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import driver  # noqa: E402
from calccontrolstories import CHECK, extents  # noqa: E402
from driver import BUTTON, COMBO, TEXT, flight  # noqa: E402

DOCS = os.path.join(driver.SOURCE_TREE, "docs")

MILLAU = "Aéroclub de Millau"
AIRCRAFT = [("F-GKLM", "DR400", MILLAU), ("F-HBCD", "C172", MILLAU),
            ("F-GTRA", "PA28", "Air Rouergue")]
TYPES = {avion: type_avion for avion, type_avion, _ in AIRCRAFT}
SOCIETIES = {avion: societe for avion, _, societe in AIRCRAFT}
# Three seasons of a club pilot: instruction first, then solo flights and trips.
LOG = [
    ("2023-03-04", "F-GKLM", 55, "D", "Premier vol, maniabilité"),
    ("2023-03-18", "F-GKLM", 60, "D", "Tours de piste"),
    ("2023-04-01", "F-GKLM", 50, "D", "Pannes moteur au décollage"),
    ("2023-04-22", "F-GKLM", 45, "D", "Lâcher solo"),
    ("2023-05-06", "F-GKLM", 30, "S", "Tours de piste solo"),
    ("2023-06-10", "F-GKLM", 80, "D", "Navigation Millau - Rodez"),
    ("2023-07-01", "F-GKLM", 95, "S", "Navigation solo Millau - Albi"),
    ("2023-09-16", "F-GKLM", 70, "D", "Test en vol PPL"),
    ("2024-02-10", "F-HBCD", 65, "D", "Lâcher sur C172"),
    ("2024-03-23", "F-HBCD", 120, "S", "Millau - Montpellier avec Paul"),
    ("2024-05-11", "F-GTRA", 45, "D", "Lâcher sur PA28"),
    ("2024-06-08", "F-GTRA", 150, "S", "Voyage à Carcassonne"),
    ("2024-08-17", "F-HBCD", 90, "S", "Gorges du Tarn et viaduc"),
    ("2024-10-05", "F-GKLM", 40, "S", "Vent de travers"),
    ("2025-01-18", "F-GKLM", 35, "D", "Vol d'entraînement avec instructeur"),
    ("2025-04-12", "F-HBCD", 110, "S", "Millau - Aurillac"),
    ("2025-05-29", "F-GTRA", 185, "S", "Tour des Causses"),
    ("2025-07-05", "F-HBCD", 75, "S", "Baptême de l'air pour Léa"),
    ("2025-08-23", "F-GTRA", 140, "S", "Millau - Biarritz, première étape"),
    ("2025-08-24", "F-GTRA", 150, "S", "Biarritz - Millau"),
    ("2026-03-14", "F-HBCD", 100, "S", "Millau - Cahors, retour par le Lot"),
    ("2026-06-20", "F-GTRA", 210, "S", "Tour du Larzac avec la famille"),
]
FLIGHTS = [flight(date, avion, TYPES[avion], SOCIETIES[avion], duree, vol, commentaires)
           for date, avion, duree, vol, commentaires in LOG]


def run(*command, **options):
    return subprocess.run(command, check=True, capture_output=True, text=True, **options).stdout


def frame_of(window):
    """The window manager's frame around a program's window, so the title bar is in the picture."""
    while True:
        parent_line = run("xwininfo", "-tree", "-id", window).split("Parent window id:")[1]
        if "(the root window)" in parent_line.splitlines()[0]:
            return window
        window = parent_line.split()[0]


def corner(window):
    info = run("xwininfo", "-id", window)
    return (int(info.split("Absolute upper-left X:")[1].split()[0]),
            int(info.split("Absolute upper-left Y:")[1].split()[0]))


def window_titled(title):
    return driver.wait_until(
        lambda: run("xdotool", "search", "--onlyvisible", "--name", f"^{title}$").split(),
        f"the window {title}")[0]


def lay_in(window, origin, rows):
    """Lays a window's own picture into rows of the screen whose top left corner is origin."""
    # Xvfb leaves a window's content out of its parents' pictures: each is laid in from its own.
    width, height, own_rows = driver.xwd_pixels(driver.capture("-id", window))
    left, top = (a - b for a, b in zip(corner(window), origin))
    for y, own_row in enumerate(own_rows):
        if 0 <= top + y < len(rows) and 0 <= left and (left + width) * 3 <= len(rows[top + y]):
            row = bytearray(rows[top + y])
            row[left * 3:(left + width) * 3] = own_row
            rows[top + y] = bytes(row)
    return left, top, width, height


def window_at(node):
    """The X window of an accessible window without a title of its own, found by its place."""
    place = extents(node)
    return driver.wait_until(
        lambda: [window for window in run("xdotool", "search", "--onlyvisible", "--name", "").split()
                 if corner(window) == (place.x, place.y) and run("xdotool", "getwindowname", window).strip()],
        "the X window of the calculator")[0]


def shoot(name, *windows):
    """Those X windows, with their frames, on the screen's background."""
    time.sleep(0.5)  # the last paint after the windows are shown
    width, height, rows = driver.xwd_pixels(driver.capture("-root"))
    boxes = []
    for window in windows:
        boxes.append(lay_in(frame_of(window), (0, 0), rows))
        lay_in(window, (0, 0), rows)
    left, top = min(box[0] for box in boxes), min(box[1] for box in boxes)
    right = max(box[0] + box[2] for box in boxes)
    bottom = max(box[1] + box[3] for box in boxes)
    path = os.path.join(DOCS, name)
    driver.write_png(path, right - left, bottom - top,
                     [row[left * 3:right * 3] for row in rows[top:bottom]])
    print(f"{path}: {right - left}x{bottom - top}")


def crop_to_drawing(ppm_path):
    """The rows of a printed page's drawing, without the white paper around it."""
    with open(ppm_path, "rb") as ppm:
        data = ppm.read()
    magic, width, height, _, pixels = data.split(maxsplit=4)
    assert magic == b"P6"
    width, height = int(width), int(height)
    rows = [pixels[y * width * 3:(y + 1) * width * 3] for y in range(height)]
    white = b"\xff" * width * 3
    used = [y for y, row in enumerate(rows) if row != white]
    columns = [x for x in range(width)
               if any(rows[y][x * 3:x * 3 + 3] != b"\xff\xff\xff" for y in used[::4])]
    left, right, top, bottom = columns[0], columns[-1] + 1, used[0], used[-1] + 1
    return right - left, bottom - top, [row[left * 3:right * 3] for row in rows[top:bottom]]


def draw_workbook(book, name):
    """The chart sheet of the workbook as LibreOffice prints it; False without LibreOffice."""
    office = shutil.which("soffice") or shutil.which("libreoffice")
    if not office or not shutil.which("pdftoppm"):
        print(f"No LibreOffice or pdftoppm: {name} is left as it is.")
        return False
    work = tempfile.mkdtemp(prefix="chart-")
    try:
        run(office, f"-env:UserInstallation=file://{work}/profile", "--headless",
            "--convert-to", "pdf", "--outdir", work, book)
        pdf = glob.glob(os.path.join(work, "*.pdf"))[0]
        # The data sheet prints first, the chart sheet last.
        run("pdftoppm", "-r", "100", "-l", "9", pdf, os.path.join(work, "page"))
        width, height, rows = crop_to_drawing(sorted(glob.glob(os.path.join(work, "page*")))[-1])
        driver.write_png(os.path.join(DOCS, name), width, height, rows)
        print(f"{os.path.join(DOCS, name)}: drawn by LibreOffice")
        return True
    finally:
        shutil.rmtree(work, ignore_errors=True)


class ReadmePictures(driver.Scenario):
    def test_pictures(self):
        os.makedirs(DOCS, exist_ok=True)
        app = self.start(aircraft=AIRCRAFT, flights=FLIGHTS)
        logbook = app.window("Tarvelin")
        shoot("logbook.png", window_titled("Tarvelin"))

        app.menu("Edition", "Nouveau")
        form = app.window("Ajouter un vol")
        form.find("Avion", COMBO).choose("F-HBCD")
        duration = form.find("Durée", TEXT)
        app.wait(lambda: duration.focused, "the focus in the duration")
        app.type("85")
        form.find("Commentaires", TEXT).click()
        app.type("Millau - Figeac")
        form.find("Vol", COMBO).choose("S")
        shoot("flight-form.png", window_titled("Ajouter un vol"))
        form.find("Annuler", BUTTON).click()
        app.wait(lambda: logbook.enabled, "the logbook enabled again")

        logbook.find("Graphiques et heures de vol", BUTTON).click()
        hours = app.window("Heures")
        hours.find("Calculer", BUTTON).click()
        shoot("totals.png", window_titled("Heures"))
        hours.find("Graphique Excel", BUTTON).click()
        opened = app.wait(app.opened, "the workbook handed to the spreadsheet program")
        draw_workbook(urllib.parse.unquote(urllib.parse.urlparse(opened[0][0]).path), "chart.png")
        app.wait(lambda: "Heures" not in [window.name for window in app.windows()],
                 "the hours window closed")

        logbook_window = window_titled("Tarvelin")
        logbook.find("Calculatrice", BUTTON).click()
        app.wait(lambda: logbook.find("Nombre", TEXT).focused, "the focus in the number box")
        app.type("125")
        logbook.find("Ouvrir la calculatrice", CHECK).click()
        calculator = app.wait(
            lambda: [window for window in app.windows() if window.name == "Calculatrice"],
            "the calculator")[0]
        app.type("*4")
        shoot("calculator.png", logbook_window, window_at(calculator))
        app.key("Escape")

        logbook.find("Calcul d'heures", BUTTON).click()
        app.window("Calcul d'heures")
        shoot("hours-calculator.png", window_titled("Calcul d'heures"))


if __name__ == "__main__":
    driver.main()
