#!/usr/bin/python3
"""A designer tries two calculator boxes on one form of the control container, in French: a
formatted value is edited as its number, dropping the second box's calculator closes the first
one's with its value kept, and one click opens the calculator, the next closes it."""

import driver
from calccontrolstories import CalcControlStories


class TwoBoxesInFrench(CalcControlStories, driver.Scenario):
    def test_two_boxes_on_one_form(self):
        self.container_story("fr_FR.UTF-8")


if __name__ == "__main__":
    driver.main()
