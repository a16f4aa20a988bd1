#!/usr/bin/python3
"""A pilot keeps a paper logbook beside the program. She types the hours brought from her
earlier logbooks and finds them in the status bar's total and in the totals of a period that
starts by the day they were counted up to, not after it. Then she writes her flights into a
PDF, page by page like the paper one: every page's "Total de la page", "Report des pages
précédentes" and "Total à ce jour" are the sums of the flights in the file, the first page
carrying the earlier hours. The number of flights a page, chosen in the print preview, holds
for the next PDF."""

import datetime
import os
import pwd
import random
import subprocess
import time

import driver
from driver import BUTTON, LABEL, flight, pyatspi
from logbookfiles import pick_file

THIN = "\u202f"  # French groups digits with a narrow no-break space
CARRIED_SOLO = 150 * 60
CARRIED_DUAL = 20 * 60 + 30
COUNTED_UP_TO = "2019-12-31"


def make_flights(count=263):
    """Flights from January 2020, entered out of date order, with solo, dual and other kinds, and
    comments too long for their cell."""
    chooser = random.Random(22)
    start = datetime.date(2020, 1, 5)
    flights = []
    for index in range(count):
        date = start + datetime.timedelta(days=index * 3 // 2)
        kind = "S" if index % 3 else "D"
        if index % 41 == 0:
            kind = "X"
        comment = "Navigation Épinal – Nancy " * (6 if index % 17 == 0 else 1)
        flights.append(flight(date.isoformat(), avion=chooser.choice(["F-GKLM", "F-HBCD"]),
                              duree=chooser.randint(15, 240), vol=kind, commentaires=comment))
    chooser.shuffle(flights)
    return flights


def grouped(number):
    return f"{number:,}".replace(",", THIN)


def hours_minutes(minutes):
    return f"{grouped(minutes // 60)} h {minutes % 60:02d} min"


def time_text(minutes):
    return f"{minutes // 60}:{minutes % 60:02d}"


def type_into(app, node, text):
    """Selects what a box shows and types over it."""
    node.click()
    app.key("ctrl+a")
    app.type(text)


def type_date(app, node, text):
    """A date typed day first from the day's section, then left with Tab."""
    extents = node.accessible.queryComponent().getExtents(driver.pyatspi.DESKTOP_COORDS)
    driver.run("xdotool", "mousemove", "--sync", str(extents.x + 8),
               str(extents.y + extents.height // 2), "click", "1")
    app.type(text.replace("/", ""))
    app.key("Tab")


def pdf_pages(path):
    text = subprocess.run(["pdftotext", "-layout", path, "-"], check=True, capture_output=True,
                          text=True).stdout
    return [page for page in text.split("\f") if page.strip()]


def foot_lines(page):
    """The three lines of sums at a page's foot, each as its (solo, dual, total) texts."""
    found = {}
    for line in page.splitlines():
        for label in ("Total de la page", "Report des pages précédentes", "Total à ce jour"):
            if line.strip().startswith(label):
                found[label] = tuple(line.split()[-3:])
    return found


class PaperLogbook(driver.Scenario):
    def expected_feet(self, app, per_page):
        """The three lines of each page, summed here from the logbook file, oldest first."""
        rows = app.query('SELECT "Durée", Vol FROM Tbl_Vols ORDER BY Date, Num')
        to_date = (CARRIED_SOLO, CARRIED_DUAL, CARRIED_SOLO + CARRIED_DUAL)
        feet = []
        for first in range(0, len(rows), per_page):
            page = [0, 0, 0]
            for minutes, kind in rows[first:first + per_page]:
                page[0] += minutes if kind == "S" else 0
                page[1] += minutes if kind == "D" else 0
                page[2] += minutes
            carried = to_date
            to_date = tuple(a + b for a, b in zip(carried, page))
            feet.append({"Total de la page": tuple(map(time_text, page)),
                         "Report des pages précédentes": tuple(map(time_text, carried)),
                         "Total à ce jour": tuple(map(time_text, to_date))})
        return feet

    def export_pdf(self, app, path, pages):
        app.menu("Fichier", "Exporter en PDF…")
        pick_file(app, "Exporter en PDF", path)
        box = app.box()
        self.assertEqual(box.texts, [f"{pages} pages ont été écrites dans « {path} »."])
        box.answer("OK")
        return pdf_pages(path)

    def test_carried_hours_and_printed_pages(self):
        flights = make_flights()
        app = self.start(aircraft=[("F-GKLM", "DR400", "AEROCLUB")], flights=flights)
        logbook = app.window("Tarvelin")
        flight_minutes = sum(row[5] for row in flights)
        logbook.find(f"{grouped(len(flights))} vols · {hours_minutes(flight_minutes)}", LABEL)

        # The earlier logbooks' hours, typed in their window.
        app.menu("Fichier", "Heures antérieures…")
        window = app.window("Heures antérieures")
        type_into(app, window.find("Solo, heures"), "150")
        type_into(app, window.find("Solo, minutes"), "0")
        type_into(app, window.find("Double, heures"), "20")
        type_into(app, window.find("Double, minutes"), "30")
        type_date(app, window.find("Arrêtées au"), "31/12/2019")
        window.find("OK", BUTTON).click()
        app.wait(lambda: all(w.name != "Heures antérieures" for w in app.windows()),
                 "the carried hours' window closed")
        self.assertEqual(app.query("SELECT Solo, Double, Arretees_Au FROM Tbl_Heures_Anterieures"),
                         [(CARRIED_SOLO, CARRIED_DUAL, COUNTED_UP_TO)])
        carried = CARRIED_SOLO + CARRIED_DUAL
        logbook.find(f"{grouped(len(flights))} vols · {hours_minutes(flight_minutes + carried)}, "
                     f"dont {hours_minutes(carried)} antérieures", LABEL)

        # Totals of a period: from the first flight (after the day they were counted up to) the
        # carried hours are left out; from 1 December 2019 they count.
        app.menu("Outils", "Graphiques et heures de vol")
        statistics = app.window("Heures")
        hours = statistics.find(description="Heures", role=LABEL)
        minutes = statistics.find(description="Minutes", role=LABEL)
        first_date = min(row[1] for row in flights)
        statistics.find("Depuis le").wait_text(
            datetime.date.fromisoformat(app.query("SELECT Date FROM Tbl_Vols ORDER BY Num")[0][0])
            .strftime("%d/%m/%Y"))
        type_date(app, statistics.find("Depuis le"),
                  datetime.date.fromisoformat(first_date).strftime("%d/%m/%Y"))
        statistics.find("Calculer", BUTTON).click()
        hours.wait_text(str(flight_minutes // 60))
        minutes.wait_text(f"{flight_minutes % 60:02d}")
        self.assertEqual(statistics.find_all(LABEL, "Heures antérieures incluses : 170 h 30"), [])

        type_date(app, statistics.find("Depuis le"), "01/12/2019")
        statistics.find("Calculer", BUTTON).click()
        hours.wait_text(str((flight_minutes + carried) // 60))
        minutes.wait_text(f"{(flight_minutes + carried) % 60:02d}")
        statistics.find("Heures antérieures incluses : 170 h 30", LABEL)
        statistics.find("Quitter", BUTTON).click()
        app.wait(lambda: all(w.name != "Heures" for w in app.windows()), "the totals closed")

        # The PDF: 14 pages of 20 flights, every foot checked against the file, in page order.
        pilot = pwd.getpwuid(os.geteuid()).pw_name
        pages = self.export_pdf(app, os.path.join(app.folder, "carnet.pdf"), 14)
        self.assertEqual(len(pages), 14)
        for number, (page, expected) in enumerate(zip(pages, self.expected_feet(app, 20)), 1):
            self.assertIn(f"Page {number} / 14", page)
            self.assertEqual(page.strip().split()[0], pilot)
            self.assertEqual(foot_lines(page), expected, f"page {number}")

        # 25 flights a page, chosen in the print preview, make the next PDF 11 pages long.
        app.key("ctrl+p")
        preview = app.window("Imprimer le carnet")
        per_page = preview.find("Vols par page")
        self.assertEqual(per_page.text, "20")
        type_into(app, per_page, "25")
        app.key("Return")
        app.close("Imprimer le carnet")
        app.wait(lambda: all(w.name != "Imprimer le carnet" for w in app.windows()),
                 "the preview closed")
        pages = self.export_pdf(app, os.path.join(app.folder, "carnet-25.pdf"), 11)
        for number, (page, expected) in enumerate(zip(pages, self.expected_feet(app, 25)), 1):
            self.assertIn(f"Page {number} / 11", page)
            self.assertEqual(foot_lines(page), expected, f"page {number}")

        # In the calculator dropped from the toolbar, Ctrl+P is its memory key: nothing prints.
        logbook.find("Calculatrice", BUTTON).click()
        logbook.find("Ouvrir la calculatrice", pyatspi.ROLE_CHECK_BOX).click()
        app.wait(lambda: any(w.name == "Calculatrice" for w in app.windows()), "the calculator")
        app.type("5")
        app.key("ctrl+p")
        time.sleep(2)  # a preview, if one opened, would be up by then
        self.assertFalse(any(w.name == "Imprimer le carnet" for w in app.windows()))
        app.key("Return")
        app.wait(lambda: all(w.name != "Calculatrice" for w in app.windows()),
                 "the calculator closed")


if __name__ == "__main__":
    driver.main()
