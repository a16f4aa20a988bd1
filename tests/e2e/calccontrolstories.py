"""The calculator box as a person types into it, told once for the scenarios
scenario_calc_control_*.py (one program per scenario file, so each gets an X session of its own).

A pilot types into the box on the logbook's toolbar, and a designer tries two boxes on one form
of the control container: typing replaces the value the program put, a formatted value is edited
as its number, a division by zero says so where the calculator drops, two boxes never fight,
and one click opens the calculator, the next closes it."""

import json

import pyatspi

import driver
from driver import BUTTON, TEXT

# The drop button and the container's mode button are checkable.
CHECK = pyatspi.ROLE_CHECK_BOX

# What each language shows: the decimal separator, the division message, a currency amount.
LANGUAGES = {
    "fr_FR.UTF-8": {"sep": ",", "div_zero": "Division par zéro,",
                    "money": lambda units: f"{units},00\u00a0€",
                    "money_half": lambda units: f"{units},50\u00a0€"},
    "en_US.UTF-8": {"sep": ".", "div_zero": "Divide by zéro.",
                    "money": lambda units: f"${units}.00",
                    "money_half": lambda units: f"${units}.50"},
}

FORM = "feuille.json"


def two_control_form():
    """The first box plain, the second one in the currency format holding 12."""
    control = {"progId": "Orvane.QelCbCalc", "left": 20, "width": 153}
    return json.dumps({"controls": [
        dict(control, name="QelCbCalc1", top=20, properties=[]),
        dict(control, name="QelCbCalc2", top=220, properties=[
            {"name": "Value", "type": "double", "value": 12},
            {"name": "OutPutFormat", "type": "int", "value": 1}]),
    ]})


def extents(node):
    return node.accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


class CalcControlStories:
    """Mixed into a driver.Scenario."""

    # ---- what a user sees

    def calculators(self, app):
        return [window for window in app.windows() if window.name == "Calculatrice"]

    def calculator(self, app):
        return app.wait(lambda: (self.calculators(app) or [None])[0], "the calculator")

    def no_calculator(self, app, after):
        app.wait(lambda: not self.calculators(app), f"the calculator to close after {after}")

    def shows(self, app, box, text, after):
        app.wait(lambda: box.text == text, f"{text!r} in the box after {after}", timeout=20)

    def assert_shown_whole(self, box, drop):
        """The text of the box, as wide as its characters stand, fits in front of the drop
        button: nothing of it is scrolled out of sight."""
        text = box.accessible.queryText()
        first = text.getCharacterExtents(0, pyatspi.DESKTOP_COORDS)
        last = text.getCharacterExtents(text.characterCount - 1, pyatspi.DESKTOP_COORDS)
        self.assertLessEqual(last[0] + last[2] - first[0], extents(drop).x - extents(box).x)

    def assert_drops_below(self, box, calculator):
        under, dropped = extents(box), extents(calculator)
        self.assertAlmostEqual(dropped.x, under.x, delta=3)
        self.assertAlmostEqual(dropped.y, under.y + under.height, delta=3)

    # ---- the logbook's toolbar

    def logbook_story(self, lang):
        shown = LANGUAGES[lang]
        sep = shown["sep"]
        app = self.start(lang=lang)
        logbook = app.window("Tarvelin")

        # "Calculatrice" shows the box, puts 0 and gives the focus: typing replaces the 0.
        logbook.find("Calculatrice", BUTTON).click()
        box = logbook.find("Nombre", TEXT)
        drop = logbook.find("Ouvrir la calculatrice", CHECK)
        self.shows(app, box, "0" + sep, "Calculatrice")
        app.wait(lambda: box.focused, "the focus in the box")
        app.type(f"12{sep}5")
        self.shows(app, box, f"12{sep}5", "typing 12,5 over the 0")

        # The result of the calculator is replaced by what is typed next.
        drop.click()
        calculator = self.calculator(app)
        self.assert_drops_below(box, calculator)
        app.type("8")
        app.key("Return")
        self.no_calculator(app, "Enter")
        self.shows(app, box, "8" + sep, "8 and Enter")
        app.type("7")
        self.shows(app, box, "7", "typing 7 over the result")

        # One click opens, the next one closes, the one after opens again.
        drop.click()
        self.calculator(app)
        drop.click()
        self.no_calculator(app, "the second click")
        drop.click()
        calculator = self.calculator(app)

        # A division by zero says so where the calculator drops, and keeps the value.
        app.type("5/0")
        app.key("Return")
        self.shows(app, box, shown["div_zero"], "5 / 0 =")
        self.assert_shown_whole(box, drop)
        calculator = self.calculator(app)
        self.assert_drops_below(box, calculator)
        # A click outside closes it without a number: the value shows again.
        x, y = extents(box).x + 400, extents(box).y + 300
        driver.run("xdotool", "mousemove", "--sync", str(x), str(y), "click", "1")
        self.no_calculator(app, "a click outside")
        self.shows(app, box, "7" + sep, "closing on the message")

        # The point begins a new number over the one the calculator opened on: ",5" is 0,5.
        drop.click()
        self.calculator(app)
        app.type(f"{sep}5")
        app.key("Return")
        self.no_calculator(app, "Enter after ,5")
        self.shows(app, box, f"0{sep}5", "typing ,5 in the calculator")
        app.no_box()


    # ---- two controls in the container

    def container_story(self, lang):
        shown = LANGUAGES[lang]
        sep = shown["sep"]
        app = self.start(lang=lang, program="orvane-container", files={FORM: two_control_form()},
                         arguments=[FORM])
        # The title gains the form's name once it is read; the bus may still have the first one.
        form = app.wait(lambda: next((window for window in app.windows()
                                      if window.name.endswith("Conteneur Orvane")), None),
                        "the container window")
        form.find("Mode exécution", CHECK).click()
        first, second = sorted(form.find_all(TEXT, "Nombre"), key=lambda box: extents(box).y)
        first_drop, second_drop = sorted(form.find_all(CHECK, "Ouvrir la calculatrice"),
                                         key=lambda button: extents(button).y)
        self.shows(app, second, shown["money"](12), "loading the form")

        # A formatted value is edited as its number; leaving writes it in its format again.
        second.click()
        app.key("End")
        app.type("5")
        self.shows(app, second, f"12{sep}5", "typing 5 after 12,00 €")
        first.click()
        self.shows(app, second, shown["money_half"](12), "leaving the second box")

        # Dropping the second box's calculator closes the first one's, which keeps its value.
        first_drop.click()
        self.assert_drops_below(first, self.calculator(app))
        app.type("7")
        self.shows(app, first, "7" + sep, "7 in the first calculator")
        second_drop.click()
        app.wait(lambda: len(self.calculators(app)) == 1 and
                 extents(self.calculators(app)[0]).y > extents(second).y,
                 "one calculator, below the second box")
        self.shows(app, first, "7" + sep, "the second calculator opening")
        app.type("3")
        app.key("Return")
        self.no_calculator(app, "Enter")
        self.shows(app, second, shown["money"](3), "3 and Enter")
        self.shows(app, first, "7" + sep, "the second calculator closing")

        # One click opens, the next one closes.
        first_drop.click()
        self.calculator(app)
        first_drop.click()
        self.no_calculator(app, "the second click")
        first_drop.click()
        self.calculator(app)
        app.key("Escape", "Return")
        self.no_calculator(app, "C and Enter")
        self.shows(app, first, "0" + sep, "C and Enter")
        app.no_box()
