#!/usr/bin/python3
"""A pilot types into the calculator box on the logbook's toolbar: typing replaces the value the
program put and the calculator's result, one click opens the calculator and the next closes it,
and a division by zero says so where the calculator drops. The logbook keeps French conventions
whatever the system's language (it makes French the program's locale), so English is tried in
the container's scenarios."""

import driver
from calccontrolstories import CalcControlStories


class CalcControlInTheLogbook(CalcControlStories, driver.Scenario):
    def test_typing_into_the_toolbar_box_in_french(self):
        self.logbook_story("fr_FR.UTF-8")


if __name__ == "__main__":
    driver.main()
