#!/usr/bin/python3
"""Drives the installed-style lesson executable with a real mouse and keyboard on an X server and
reads what it shows over AT-SPI, as a student and a screen reader would meet it.

Run inside tests/with-xvfb.sh and tests/with-atspi.sh; MORSE_LESSON names the executable."""

import os
import subprocess
import time
import unittest

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

EXECUTABLE = os.environ["MORSE_LESSON"]
FIND_WINDOW = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lesson-window-id.sh")
TITLE = "Азбука Морзе"
# The letter of each column of the reference table, as the alphabet orders them.
TABLE_LETTERS = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"


def wait_for(probe, what, timeout=15.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = probe()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}")


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True,
                          text=True).stdout.strip()


def letter_cell_centre(letter):
    index = TABLE_LETTERS.index(letter)
    return 20 + 60 * (index % 11) + 28, 294 + 60 * (index // 11) + 13


def answer_cell_centre(position):
    # The answer area starts inside its group box, itself at 10, 176 in the window.
    return 12 + 4 + 60 * (position - 1) + 28, 192 + 6 + 13


CHECK_BUTTON = (319 + 41, 456 + 14)


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


class Lesson:
    """One running lesson: its process, its X window and its AT-SPI application."""

    def __init__(self):
        self.process = subprocess.Popen([EXECUTABLE])
        self.window = wait_for(self._find_window, "the lesson window")
        self.application = wait_for(self._find_application, "the lesson over AT-SPI")

    def _find_window(self):
        found = subprocess.run([FIND_WINDOW, str(self.process.pid)], capture_output=True,
                               text=True).stdout.split()
        return found[0] if found else None

    def _find_application(self):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def nodes(self, role):
        self.application.clear_cache()
        return [n for n in walk(self.application) if n.get_role() == role]

    def answers(self):
        """The answer cells, found by their spoken names, in the order of their places."""
        by_name = {n.get_name(): n for n in self.nodes(Atspi.Role.TEXT)}
        return [by_name[f"ответ, буква {k}"] for k in range(1, 8)]

    def answer_texts(self):
        return [Atspi.Text.get_text(n, 0, -1) for n in self.answers()]

    def focused(self):
        for node in walk(self.application):
            if node.get_state_set().contains(Atspi.StateType.FOCUSED):
                return node
        return None

    def click(self, point, button=1):
        xdotool("mousemove", "--window", self.window, str(point[0]), str(point[1]))
        xdotool("click", str(button))
        time.sleep(0.1)

    def key(self, *keys):
        xdotool("key", "--clearmodifiers", *keys)
        time.sleep(0.1)

    def message_box(self):
        """The text of the message box that is up, or None."""
        self.application.clear_cache()
        for node in walk(self.application):
            if node.get_role() in (Atspi.Role.DIALOG, Atspi.Role.ALERT) and \
                    node.get_state_set().contains(Atspi.StateType.SHOWING):
                labels = [n.get_name() for n in walk(node) if n.get_role() == Atspi.Role.LABEL
                          and n.get_name()]
                if labels:
                    return node.get_name(), labels
        return None


class LessonEndToEnd(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # xdotool types Cyrillic keysyms reliably only with a Russian layout in the group.
        subprocess.run(["setxkbmap", "-layout", "us,ru"], check=True)

    def setUp(self):
        self.lesson = Lesson()
        self.addCleanup(self.lesson.close)

    def wait_message(self):
        return wait_for(self.lesson.message_box, "the message box")

    def assertSoon(self, probe, expected, timeout=10.0):
        """The window answers over AT-SPI a little after the X events: poll, then compare."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and probe() != expected:
            time.sleep(0.05)
        self.assertEqual(probe(), expected)

    def test_typical_exercise_with_mouse_and_keyboard(self):
        lesson = self.lesson
        self.assertEqual(xdotool("getwindowname", lesson.window), TITLE)
        wait_for(lambda: lesson.focused() is not None, "a focused control")
        self.assertSoon(lambda: lesson.focused().get_name(), "Выход")
        self.assertEqual(lesson.answer_texts(), [""] * 7)
        # The encoded word is read as codes and places, never as its letters.
        labels = {n.get_name() for n in lesson.nodes(Atspi.Role.LABEL)}
        self.assertIn("буква 1 из 7: точка, точка, тире", labels)
        self.assertIn("буква У", labels)

        lesson.click(answer_cell_centre(1))
        for letter in "УСП":
            lesson.click(letter_cell_centre(letter))
        self.assertSoon(lesson.answer_texts, ["У", "С", "П", "", "", "", ""])
        lesson.key("Cyrillic_ie")
        self.assertSoon(lambda: lesson.answer_texts()[3], "Е")
        lesson.key("Tab")
        for letter in "ХОВ":
            lesson.click(letter_cell_centre(letter))
        self.assertSoon(lesson.answer_texts, list("УСПЕХОВ"))

        lesson.click(CHECK_BUTTON)
        title, labels = self.wait_message()
        self.assertEqual(title, TITLE)
        self.assertIn("Молодец! Всё верно!", labels)
        lesson.key("Return")
        wait_for(lambda: lesson.message_box() is None, "the box to go")
        wait_for(lambda: (lesson.focused() or Atspi.get_desktop(0)).get_name() == "Проверить",
                 "the focus back on Проверить")
        self.assertIsNone(lesson.process.poll())

    def test_wrong_answer_puts_focus_on_the_wrong_cell(self):
        lesson = self.lesson
        lesson.click(answer_cell_centre(1))
        for letter in "УСЖ":
            lesson.click(letter_cell_centre(letter))
        lesson.click(CHECK_BUTTON)
        _, labels = self.wait_message()
        self.assertIn("Ошибка в 3 букве!", labels)
        lesson.key("Escape")
        wait_for(lambda: lesson.message_box() is None, "the box to go")
        third = lesson.answers()[2]
        wait_for(lambda: third.get_state_set().contains(Atspi.StateType.FOCUSED),
                 "the focus in cell 3")
        self.assertEqual(third.get_name(), "ответ, буква 3")
        self.assertEqual(third.get_description(), "ответ, буква 3 из 7")
        # Typing now replaces the wrong letter.
        lesson.key("Cyrillic_pe")
        self.assertSoon(lambda: lesson.answer_texts()[:4], ["У", "С", "П", ""])

    def test_enter_right_after_start_ends_the_program(self):
        wait_for(lambda: self.lesson.focused() is not None, "a focused control")
        self.lesson.key("Return")
        self.assertEqual(self.lesson.process.wait(timeout=10), 0)

    def test_close_box_ends_the_program(self):
        subprocess.run(["wmctrl", "-i", "-c", self.lesson.window], check=True)
        self.assertEqual(self.lesson.process.wait(timeout=10), 0)

    def test_window_cannot_be_resized(self):
        hints = subprocess.run(["xprop", "-id", self.lesson.window, "WM_NORMAL_HINTS"],
                               capture_output=True, text=True, check=True).stdout
        self.assertIn("program specified minimum size: 700 by 500", hints)
        self.assertIn("program specified maximum size: 700 by 500", hints)
        xdotool("windowsize", self.lesson.window, "900", "700")
        time.sleep(0.3)
        geometry = xdotool("getwindowgeometry", self.lesson.window)
        self.assertIn("Geometry: 700x500", geometry)


if __name__ == "__main__":
    unittest.main(verbosity=2)
