#!/usr/bin/python3
"""A pilot checks the logbook against the paper one: Ctrl+F, words and dates typed in the search
box narrow the grid, and the status bar counts the flights shown; Esc shows them all again. A
click on one flight's number and a Shift+click on another's select the flights between, whose
count and hours the status bar gives, and Ctrl+C puts them on the clipboard for a spreadsheet."""

import driver
from driver import LABEL, TABLE, TEXT, flight


class SearchAndRange(driver.Scenario):
    def test_search_words_and_dates_then_a_range_counted_and_copied(self):
        app = self.start(aircraft=[("F-GKLM", "DR400", "AEROCLUB"), ("F-HABC", "C152", "AEROCLUB")],
                         flights=[
            flight("2021-03-05", "F-GKLM", "DR400", "AÉROCLUB D'ÉPINAL", 75, "S",
                   "Navigation Épinal Nancy"),
            flight("2021-03-20", "F-HABC", "C152", "AEROCLUB", 45, "D", "Tours de piste"),
            flight("2021-07-14", "F-GKLM", "DR400", "AEROCLUB", 60, "S", "Vol local"),
            flight("2022-01-09", "F-GKLM", "DR400", "AEROCLUB", 30, "S", "Retour à Épinal"),
            flight("2022-05-01", "F-HABC", "C152", "AEROCLUB", 50, "D"),
            flight("2022-06-11", "F-GKLM", "DR400", "AEROCLUB", 40, "S"),
        ])
        logbook = app.window("Tarvelin")
        totals = logbook.find("6 vols · 5 h 00 min", LABEL)
        grid = logbook.find("Vols", TABLE)

        def shown():
            return [grid.cell(row, 0) for row in range(grid.rows)]

        def expect(nums, text):
            app.wait(lambda: shown() == nums, f"the grid showing flights {nums}")
            totals.wait_text(text)

        app.key("ctrl+f")
        box = logbook.find("Rechercher", TEXT)
        app.wait(lambda: box.focused, "the search box ready for typing")
        app.type("epinal")
        expect(["4", "1"], "2 vols sur 6 · 1 h 45 min")
        app.type(" 2021")
        expect(["1"], "1 vol sur 6 · 1 h 15 min")
        app.key("ctrl+a")
        app.type("03/2021")
        expect(["2", "1"], "2 vols sur 6 · 2 h 00 min")
        app.key("ctrl+a")
        app.type("GKLM 2022")
        expect(["6", "4"], "2 vols sur 6 · 1 h 10 min")
        app.key("ctrl+a", "BackSpace")
        expect(["6", "5", "4", "3", "2", "1"], "6 vols sur 6 · 5 h 00 min")
        app.type("piste")
        expect(["2"], "1 vol sur 6 · 0 h 45 min")
        app.key("Escape")
        app.wait(lambda: not box.showing, "the search bar closed")
        expect(["6", "5", "4", "3", "2", "1"], "6 vols · 5 h 00 min")

        grid.click_cell(4, 0)
        grid.click_cell(1, 0, holding=["shift"])
        totals.wait_text("Sélection : 4 vols · 3 h 05 min")
        app.key("ctrl+c")
        lines = app.wait(lambda: app.clipboard().splitlines(), "the rows on the clipboard")
        self.assertEqual(lines, [
            "Num\tDate\tAvion\tType\tSociété\tDurée\tVol\tCommentaires",
            "5\t01/05/2022\tF-HABC\tC152\tAEROCLUB\t50\tD\t",
            "4\t09/01/2022\tF-GKLM\tDR400\tAEROCLUB\t30\tS\tRetour à Épinal",
            "3\t14/07/2021\tF-GKLM\tDR400\tAEROCLUB\t60\tS\tVol local",
            "2\t20/03/2021\tF-HABC\tC152\tAEROCLUB\t45\tD\tTours de piste",
        ])

        grid.click_cell(0, 0)
        totals.wait_text("6 vols · 5 h 00 min")
        self.assertEqual(app.quit(), 0)


if __name__ == "__main__":
    driver.main()
