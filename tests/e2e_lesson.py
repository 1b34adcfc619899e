#!/usr/bin/python3
"""Drives the installed-style lesson executable with a real mouse and keyboard on an X server and
reads what it shows over AT-SPI, as a student and a screen reader would meet it.

Run inside tests/with-xvfb.sh and tests/with-atspi.sh; MORSE_LESSON names the executable."""

import os
import subprocess
import time
import unittest

from lesson_driver import (CHECK_BUTTON, TITLE, Atspi, EventRecorder, Lesson, answer_cell_centre,
                           frame_geometry, letter_cell_centre, wait_for, walk, xdotool)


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
        # Each cell of the table names its pair.
        self.assertIn("буква У, точка, точка, тире", labels)
        self.assertIn("точка, точка, тире, буква У", labels)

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
        self.assertEqual(third.get_name(), "ответ, буква 3 из 7")
        self.assertEqual(third.get_description(), "вписано: Ж")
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

    def test_window_is_a_frame_without_hidden_widgets(self):
        lesson = self.lesson
        lesson.application.clear_cache()
        window = lesson.application.get_child_at_index(0)
        self.assertEqual(window.get_role(), Atspi.Role.FRAME)
        self.assertEqual(window.get_name(), TITLE)
        for node in walk(lesson.application):
            if node.get_role() in (Atspi.Role.APPLICATION, Atspi.Role.FRAME):
                continue
            self.assertTrue(node.get_state_set().contains(Atspi.StateType.VISIBLE),
                            f"{node.get_role_name()} {node.get_name()!r}")
        boxes = {n.get_name(): n for n in lesson.nodes(Atspi.Role.PANEL)}
        answer_box = boxes["Декодированное сообщение"]
        # The box's title as a label where it is drawn, then the seven answer cells.
        children = [answer_box.get_child_at_index(i) for i in range(answer_box.get_child_count())]
        self.assertEqual([c.get_role() for c in children], [Atspi.Role.LABEL] + [Atspi.Role.TEXT] * 7)
        self.assertEqual(children[0].get_name(), "Декодированное сообщение")

    def test_window_icon_comes_without_image_format_plugins(self):
        # The lesson's pictures are PNGs, read with Qt's own reader: no image-format plugin is
        # loaded, neither for the first frame nor for the icon that follows it.
        def icon():
            return subprocess.run(["xprop", "-id", self.lesson.window, "_NET_WM_ICON"],
                                  capture_output=True, text=True).stdout
        wait_for(lambda: "Icon (64 x 64)" in icon(), "the window icon")
        for size in (16, 32, 48, 64):
            self.assertIn(f"Icon ({size} x {size})", icon())
        with open(f"/proc/{self.lesson.process.pid}/maps") as maps:
            plugins = {line.split()[-1] for line in maps if "/imageformats/" in line}
        self.assertEqual(plugins, set())

    def test_window_opens_at_its_design_position(self):
        self.assertEqual(frame_geometry(self.lesson.window)[:2], (260, 162))

    def test_window_cannot_be_resized(self):
        hints = subprocess.run(["xprop", "-id", self.lesson.window, "WM_NORMAL_HINTS"],
                               capture_output=True, text=True, check=True).stdout
        self.assertIn("program specified minimum size: 700 by 500", hints)
        self.assertIn("program specified maximum size: 700 by 500", hints)
        xdotool("windowsize", self.lesson.window, "900", "700")
        time.sleep(0.3)
        geometry = xdotool("getwindowgeometry", self.lesson.window)
        self.assertIn("Geometry: 700x500", geometry)


class QtTextsInRussian(unittest.TestCase):
    """Qt's own texts follow the lesson's language, not the system's locale."""

    def test_context_menu_of_an_answer_cell_under_the_c_locale(self):
        env = dict(os.environ, LANG="C", LC_ALL="C", LANGUAGE="")
        lesson = Lesson(env)
        self.addCleanup(lesson.close)
        shown = EventRecorder("object:state-changed:showing")
        lesson.click(answer_cell_centre(1), button=3)
        menu = shown.wait_for_source(Atspi.Role.POPUP_MENU, "the context menu")
        items = [n.get_name() for n in walk(menu) if n.get_role() == Atspi.Role.MENU_ITEM]
        self.assertGreaterEqual(len(items), 6, items)
        for item in items:
            label = item.split("\t")[0]
            self.assertRegex(label, "[А-Яа-яЁё]", items)
            self.assertNotRegex(label, "[A-Za-z]", items)
        lesson.key("Escape")


if __name__ == "__main__":
    unittest.main(verbosity=2)
