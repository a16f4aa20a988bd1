#!/usr/bin/python3
"""A pilot halfway through a new flight closes the greyed logbook from its title bar: nothing
ends and nothing typed is lost; the form comes forward and the flight can still be added. Once
the form is gone, the same close ends the program."""

import driver
from driver import BUTTON, TEXT, flight
from flightforms import type_new_flight


class CloseHeldLogbook(driver.Scenario):
    def test_close_request_while_a_flight_form_is_open(self):
        app = self.start(aircraft=[("F-GABC", "C152", "AEROCLUB")],
                         flights=[flight("2024-05-01", duree=30)])
        form = type_new_flight(app, "45", "Tour de piste")

        app.close("Tarvelin")
        app.wait(lambda: app.active_title() == "Ajouter un vol", "the form forward")
        self.assertEqual(form.find("Durée", TEXT).text, "45")
        self.assertEqual(form.find("Commentaires", TEXT).text, "Tour de piste")

        form.find("Ajouter", BUTTON).click()
        logbook = app.window("Tarvelin")
        app.wait(lambda: logbook.enabled, "the logbook released")
        self.assertEqual(app.query('SELECT "Durée", Commentaires FROM Tbl_Vols ORDER BY Num'),
                         [(30, ""), (45, "Tour de piste")])

        app.close("Tarvelin")
        self.assertEqual(app.wait_exit(), 0)


if __name__ == "__main__":
    driver.main()
