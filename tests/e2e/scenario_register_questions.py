#!/usr/bin/python3
"""A pilot changes an owner in the aircraft register and moves on, or closes it, before saving:
the register asks whether to save, and each answer does what it says. A registration already in
the register is saved only when the pilot confirms it. The window can be made wider, and a long
owner then reads whole."""

import driver
from driver import BUTTON, TEXT, run

SAVE = "Enregistrer les modifications de cet avion ?"
TWICE = "Cet avion est déjà dans le registre. L'enregistrer quand même ?"
OWNER = "AÉROCLUB DE L'ESSONNE ET DU VAL D'ORGE"


class RegisterQuestions(driver.Scenario):
    def register(self, app):
        app.menu("Outils", "Avions")
        return app.window("Les Avions")

    def replace_text(self, app, box, text):
        box.click()
        app.key("ctrl+a")
        app.type(text)
        box.wait_text(text)

    def answer(self, app, question, caption):
        box = app.box()
        self.assertEqual(box.texts, [question])
        box.answer(caption)

    def aircraft(self, app):
        return app.query('SELECT Avion, Type_Avion, "Société" FROM Tbl_Avions ORDER BY rowid')

    def test_typing_is_never_dropped_without_a_word(self):
        app = self.start(aircraft=[("F-GKLM", "DR400", "CLUB"), ("F-HABC", "C152", OWNER)])
        register = self.register(app)
        registration = register.find("Avion", TEXT)
        owner = register.find("Société", TEXT)
        registration.wait_text("F-HABC")
        self.assertEqual(owner.text, OWNER)

        # Moving on: Annuler stays with the typing, Non drops it, Oui saves it.
        self.replace_text(app, owner, "autre club")
        register.find("Suivant", BUTTON).click()
        box = app.box()
        self.assertEqual(box.buttons, ["Oui", "Non", "Annuler"])
        self.answer(app, SAVE, "Annuler")
        self.assertEqual((registration.text, owner.text), ("F-HABC", "autre club"))

        register.find("Suivant", BUTTON).click()
        self.answer(app, SAVE, "Non")
        registration.wait_text("F-GKLM")
        register.find("Précédent", BUTTON).click()
        registration.wait_text("F-HABC")
        app.no_box()
        self.assertEqual(owner.text, OWNER)

        self.replace_text(app, owner, "autre club")
        register.find("Suivant", BUTTON).click()
        self.answer(app, SAVE, "Oui")
        registration.wait_text("F-GKLM")
        self.assertEqual(self.aircraft(app)[1], ("F-HABC", "C152", "AUTRE CLUB"))

        # Closing: Annuler keeps the register open, Oui saves and closes.
        self.replace_text(app, register.find("Type", TEXT), "dr400-120")
        app.close("Les Avions")
        self.answer(app, SAVE, "Annuler")
        self.assertIn("Les Avions", [window.name for window in app.windows()])
        app.close("Les Avions")
        self.answer(app, SAVE, "Oui")
        logbook = app.window("Tarvelin")
        app.wait(lambda: logbook.enabled, "the register closed")
        self.assertEqual(self.aircraft(app)[0], ("F-GKLM", "DR400-120", "CLUB"))

        # Closing with Non drops the typing.
        register = self.register(app)
        self.replace_text(app, register.find("Type", TEXT), "pa28")
        app.close("Les Avions")
        self.answer(app, SAVE, "Non")
        app.wait(lambda: logbook.enabled, "the register closed")
        self.assertEqual(self.aircraft(app)[0], ("F-GKLM", "DR400-120", "CLUB"))

    def test_a_registration_twice_and_a_wider_window(self):
        app = self.start(aircraft=[("F-GKLM", "DR400", OWNER)])
        register = self.register(app)
        app.menu("Edition", "Nouveau", window="Les Avions")
        registration = register.find("Avion", TEXT)
        registration.wait_text("")
        for name, text in (("Avion", "f-gklm"), ("Type", "dr400"), ("Société", "autre club")):
            self.replace_text(app, register.find(name, TEXT), text)
        app.menu("Edition", "Ajouter", window="Les Avions")
        self.answer(app, TWICE, "Non")
        self.assertEqual(len(self.aircraft(app)), 1)
        app.menu("Edition", "Ajouter", window="Les Avions")
        self.answer(app, TWICE, "Oui")
        app.wait(lambda: len(self.aircraft(app)) == 2, "the second F-GKLM stored")

        # Wider, the owner's box shows the long name whole.
        register.find("Premier", BUTTON).click()
        owner = register.find("Société", TEXT)
        owner.wait_text(OWNER)
        narrow = owner.accessible.queryComponent().getExtents(0).width
        window = app.x_window("Les Avions")
        run("xdotool", "windowsize", window, "700", "10")
        app.wait(lambda: owner.accessible.queryComponent().getExtents(0).width > narrow + 300,
                 "the owner's box to grow with the window")
        app.close("Les Avions")
        app.no_box()


if __name__ == "__main__":
    driver.main()
