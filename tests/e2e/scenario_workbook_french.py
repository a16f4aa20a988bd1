#!/usr/bin/python3
"""A French pilot with three years of logbook asks for the yearly chart: the workbook handed to
the spreadsheet program holds every year with its time, written with decimal points, and the
cylinder chart of those years."""

import datetime
import re
import urllib.parse
import xml.etree.ElementTree as ElementTree
import zipfile

import driver
from driver import BUTTON, flight

SHEET = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
CHART = "{http://schemas.openxmlformats.org/drawingml/2006/chart}"
# A number written with the French decimal comma, as an attribute or as an element's text.
DECIMAL_COMMA = re.compile(r'(="|>)[-+]?\d*,\d+("|<)')


def cells(book):
    sheet = ElementTree.fromstring(book.read("xl/worksheets/sheet1.xml"))
    return {cell.get("r"): cell.findtext(SHEET + "v") for cell in sheet.iter(SHEET + "c")}


class WorkbookInFrench(driver.Scenario):
    def test_yearly_chart(self):
        year = datetime.date.today().year
        app = self.start(aircraft=[("F-GABC", "C152", "AEROCLUB")],
                         flights=[flight(f"{year - 2}-03-10", duree=90),
                                  flight(f"{year - 2}-11-05", duree=35, vol="D"),
                                  flight(f"{year}-01-15", duree=600)])

        app.window("Tarvelin").find("Graphiques et heures de vol", BUTTON).click()
        hours = app.window("Heures")
        hours.find("Graphique Excel", BUTTON).click()
        opened = app.wait(app.opened, "the workbook handed to the spreadsheet program")
        app.wait(lambda: "Heures" not in [window.name for window in app.windows()],
                 "the hours window closed")
        app.no_box()

        self.assertEqual(len(opened), 1)
        self.assertEqual(len(opened[0]), 1)
        url = urllib.parse.urlparse(opened[0][0])
        self.assertEqual(url.scheme, "file")
        with zipfile.ZipFile(urllib.parse.unquote(url.path)) as book:
            for part in book.namelist():
                text = book.read(part).decode("utf-8", errors="replace")
                self.assertIsNone(DECIMAL_COMMA.search(text), part)
            found = cells(book)
            chart = ElementTree.fromstring(book.read("xl/charts/chart1.xml"))

        self.assertEqual([found[f"A{row}"] for row in (1, 2, 3)],
                         [str(year - 2), str(year - 1), str(year)])
        minutes = [round(float(found[f"B{row}"]) * 1440) for row in (1, 2, 3)]
        self.assertEqual(minutes, [125, 0, 600])

        bars = chart.find(f".//{CHART}bar3DChart")
        self.assertIsNotNone(bars)
        self.assertEqual(bars.find(f"{CHART}shape").get("val"), "cylinder")
        self.assertEqual(chart.find(f".//{CHART}view3D/{CHART}rAngAx").get("val"), "1")
        cached = [round(float(value.text) * 1440)
                  for value in bars.iterfind(f"{CHART}ser/{CHART}val//{CHART}pt/{CHART}v")]
        self.assertEqual(cached, [125, 0, 600])
        # 10 hours at most: the axis steps by the hour up to 10:00.
        self.assertAlmostEqual(
            float(chart.find(f".//{CHART}valAx/{CHART}majorUnit").get("val")) * 24, 1)
        self.assertEqual(app.quit(), 0)


if __name__ == "__main__":
    driver.main()
