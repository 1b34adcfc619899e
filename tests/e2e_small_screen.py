#!/usr/bin/python3
"""The lesson on a screen too low for its design position (a 1024 x 600 netbook): the whole
window, frame included, is on the screen, moved no more than needed, and both buttons work by
a real click.

Run inside tests/with-xvfb.sh (with or without its window manager) on a 1024x600 screen and
inside tests/with-atspi.sh; MORSE_LESSON names the executable."""

import unittest

from lesson_driver import (CHECK_BUTTON, EXIT_BUTTON, Lesson, frame_geometry, screen_size,
                           wait_for)


class SmallScreen(unittest.TestCase):
    def setUp(self):
        self.lesson = Lesson()
        self.addCleanup(self.lesson.close)

    def test_whole_window_on_the_screen_and_moved_least(self):
        screen_width, screen_height = screen_size()
        self.assertLess(screen_height, 162 + 500, "the screen must be too low for 260,162")

        def settled():
            left, top, width, height = frame_geometry(self.lesson.window)
            return (left, top, width, height) if top + height == screen_height else None

        left, top, width, height = wait_for(settled, "the frame's bottom on the screen's edge")
        self.assertEqual(left, 260)
        self.assertGreaterEqual(top, 0)
        self.assertLessEqual(left + width, screen_width)

    def test_both_buttons_work_by_a_real_click(self):
        lesson = self.lesson
        lesson.click(CHECK_BUTTON)
        title, labels = wait_for(lesson.message_box, "the message box")
        self.assertIn("Ошибка в 1 букве!", labels)
        lesson.key("Return")
        wait_for(lambda: lesson.message_box() is None, "the box to go")
        lesson.click(EXIT_BUTTON)
        self.assertEqual(lesson.process.wait(timeout=10), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
