#!/usr/bin/python3
"""A blind student's lesson with the Orca screen reader: Orca runs on the private X server and
accessibility bus, the lesson is driven with the keyboard and mouse, and what Orca would say is
read from its debug log ("SPEECH OUTPUT" lines; no synthesizer is needed).

Run inside tests/with-xvfb.sh and tests/with-atspi.sh; MORSE_LESSON names the executable."""

import os
import re
import subprocess
import tempfile
import time
import unittest

from lesson_driver import Lesson, answer_cell_centre, letter_cell_centre, wait_for, xdotool

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'")

# Orca opens its debug log with Python's block buffering, so what it says may reach the file
# only much later. This starts Orca with that one file opened line by line instead.
LINE_BUFFERED_ORCA = """
import builtins, runpy, sys
log = sys.argv[-1].split("=", 1)[1]
real_open = builtins.open
def open_log_by_lines(file, mode="r", buffering=-1, *args, **kwargs):
    if file == log and "w" in mode:
        buffering = 1
    return real_open(file, mode, buffering, *args, **kwargs)
builtins.open = open_log_by_lines
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""


class Orca:
    """Orca with preferences of its own, writing its debug log to a file."""

    def __init__(self, workdir):
        self.log = os.path.join(workdir, "orca.log")
        folders = {name: os.path.join(workdir, name) for name in ("config", "data", "prefs")}
        for folder in folders.values():
            os.makedirs(folder)
        env = dict(os.environ, XDG_CONFIG_HOME=folders["config"], XDG_DATA_HOME=folders["data"])
        self.output = open(os.path.join(workdir, "orca.out"), "w")
        self.process = subprocess.Popen(
            ["/usr/bin/python3", "-c", LINE_BUFFERED_ORCA, "--replace", "-u", folders["prefs"],
             f"--debug-file={self.log}"], env=env,
            stdout=self.output, stderr=subprocess.STDOUT)
        self.heard = 0

    def spoken(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                return [m.group(1) for m in map(SPOKEN.search, log) if m]
        except FileNotFoundError:
            return []

    def hear(self, *phrases, timeout=20.0):
        """Waits until everything said since the last call holds each of `phrases`, in order,
        each as whole words (so "у" is not heard in "буква") or as a compiled pattern, and
        gives what was said."""
        patterns = [phrase if isinstance(phrase, re.Pattern)
                    else re.compile(r"(?<!\w)" + re.escape(phrase) + r"(?!\w)")
                    for phrase in phrases]
        deadline = time.monotonic() + timeout
        while True:
            said = self.spoken()[self.heard:]
            text = "\n".join(said)
            position = 0
            for pattern in patterns:
                found = pattern.search(text, position)
                if not found:
                    break
                position = found.end()
            else:
                self.heard += len(said)
                return said
            if time.monotonic() > deadline:
                if self.process.poll() is not None:
                    with open(self.output.name) as output:
                        print(output.read())
                raise AssertionError(f"Orca did not say {phrases}; it said {said}")
            time.sleep(0.1)

    def close(self):
        self.output.close()
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()


# The test matches the lesson's Russian texts and their order, not Orca's English role words
# ("push button" in Orca 43, "button" in Orca 48).
class LessonWithOrca(unittest.TestCase):
    def setUp(self):
        subprocess.run(["setxkbmap", "-layout", "us,ru"], check=True)
        workdir = tempfile.TemporaryDirectory()
        self.addCleanup(workdir.cleanup)
        self.orca = Orca(workdir.name)
        self.addCleanup(self.orca.close)
        self.orca.hear("Screen reader on.", timeout=60)
        self.lesson = Lesson()
        self.addCleanup(self.lesson.close)
        self.hear_the_start()

    def hear_the_start(self):
        """Orca names the window and the focused button when the lesson opens. On a busy
        machine the window manager may activate the window before Qt has joined the
        accessibility bus, and that activation is lost to Orca (as it would be to a student's);
        the window is then activated anew, by a short-lived window taking the focus and
        giving it back, and Orca must hear it then."""
        try:
            self.orca.hear("Азбука Морзе", "Выход", timeout=5)
            return
        except AssertionError:
            pass
        other = subprocess.Popen(["xmessage", "-name", "morse-focus-taker", "-center", "x"])
        try:
            wait_for(lambda: subprocess.run(["xdotool", "search", "--classname",
                                             "morse-focus-taker"], capture_output=True).stdout,
                     "the focus-taking window")
            time.sleep(0.5)
        finally:
            other.kill()
            other.wait()
        self.orca.hear("Азбука Морзе", "Выход")

    def key(self, *keys):
        xdotool("key", "--clearmodifiers", *keys)

    def test_whole_exercise_by_ear(self):
        orca, lesson = self.orca, self.lesson
        self.key("Tab")
        orca.hear("Проверить")
        # Orca's "read title" command names the window.
        self.key("Insert+KP_Enter")
        orca.hear("Азбука Морзе")

        # Entering the answer row names its group, then the cell and what it holds.
        self.key("Tab")
        said = orca.hear("Декодированное сообщение", "ответ, буква 1 из 7", "пусто")
        self.assertEqual(sum(s.count("ответ, буква 1") for s in said), 1, said)

        # A letter clicked in the table is said with the cell the focus moves on to.
        lesson.click(letter_cell_centre("У"))
        orca.hear("ответ, буква 2 из 7", "в клетку 1 вписано: У")

        # Back in cell 1: its letter is heard, and its name at most once. Orca 48 keeps an
        # object's description for two seconds, so it may still say the "пусто" of a moment
        # ago, and now and then it presents only the selected letter, without the name; the
        # student then asks where the focus is (KP_Enter) and hears the name and the content.
        self.key("shift+Tab")
        said = orca.hear("У")
        time.sleep(2.5)  # past Orca 48's description cache
        said += orca.hear()
        self.assertLessEqual(sum(s.count("ответ, буква 1") for s in said), 1, said)
        if not any("ответ, буква 1 из 7" in s for s in said):
            self.key("KP_Enter")
            orca.hear("ответ, буква 1 из 7", "вписано: У")

        # Flat review, line by line upwards: the group titles come before their cells, and
        # the encoded word is read as places and codes. The keypad's keys are named as a
        # keypad with Num Lock off sends them (KP_7 is KP_Home, KP_9 is KP_Prior): asked for
        # KP_7, xdotool would switch Num Lock on, and the key would type a digit instead.
        self.key("KP_Home")
        orca.hear("Декодированное сообщение")
        self.key("KP_Home")
        said = orca.hear("буква 1 из 7: точка, точка, тире")
        self.assertNotIn("У", " ".join(said).replace("буква", ""), said)
        self.key("KP_Home")
        orca.hear("Закодированное сообщение")

        # Down to the table's lines: each code with its letter, each letter with its code.
        for _ in range(8):
            self.key("KP_Prior")
            try:
                orca.hear("точка, тире, буква А", timeout=3)
                break
            except AssertionError:
                continue
        else:
            self.fail("flat review never reached the table's first line")
        self.key("KP_Prior")
        orca.hear("буква А, точка, тире")

        # The check from the keyboard (the focus is still in cell 1): back to the button, the
        # message, then the first wrong cell.
        self.key("shift+Tab")
        orca.hear("Проверить")
        self.key("space")
        orca.hear("Азбука Морзе", "Ошибка в 2 букве!", "OK")
        self.key("Return")
        said = orca.hear("ответ, буква 2 из 7", "пусто")
        self.assertEqual(sum(s.count("ответ, буква 2") for s in said), 1, said)

        # A letter typed, then the context menu from the keyboard: its items are Russian, and
        # when it closes the cell is announced with its letter.
        # Orca 43 echoes the letter; Orca 48 echoes the key's Latin name and then says the
        # cell's new content.
        self.key("Cyrillic_u")
        orca.hear(re.compile(r"(?<!\w)[уУ](?!\w)"))
        lesson.wait_for_answers(lambda texts: texts[1] == "У")
        self.key("Menu")
        time.sleep(1)
        self.key("Down")
        said = orca.hear("Ctrl")
        self.assertRegex(said[-1], r"^[А-Яа-яЁё ]+\tCtrl\+", said)
        self.key("Escape")
        said = orca.hear("ответ, буква 2 из 7", "вписано: У")
        self.assertEqual(sum(s.count("ответ, буква 2") for s in said), 1, said)

        # Orca says nothing of a focus that a mouse click moves; asked where the focus is
        # (KP_Enter), it names the clicked cell with what it holds.
        lesson.click(answer_cell_centre(1))
        self.key("KP_Enter")
        orca.hear("ответ, буква 1 из 7", "вписано: У")


if __name__ == "__main__":
    unittest.main(verbosity=2)
