"""Helpers for driving the lesson executable on an X server with xdotool and reading it over
AT-SPI; MORSE_LESSON names the executable."""

import os
import re
import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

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
EXIT_BUTTON = (607 + 41, 456 + 14)


def screen_size():
    found = re.search(r"dimensions:\s+(\d+)x(\d+) pixels",
                      subprocess.run(["xdpyinfo"], capture_output=True, text=True,
                                     check=True).stdout)
    return int(found.group(1)), int(found.group(2))


def frame_geometry(window):
    """The window's frame on the screen as (left, top, width, height), its client area
    grown by the window manager's frame extents (none without a window manager)."""
    info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True,
                          check=True).stdout
    value = {key: int(re.search(rf"{key}:\s+(-?\d+)", info).group(1))
             for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
    extents = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"],
                             capture_output=True, text=True).stdout
    found = re.search(r"= (\d+), (\d+), (\d+), (\d+)", extents)
    left, right, top, bottom = (int(n) for n in found.groups()) if found else (0, 0, 0, 0)
    return (value["Absolute upper-left X"] - left, value["Absolute upper-left Y"] - top,
            value["Width"] + left + right, value["Height"] + top + bottom)


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


class Lesson:
    """One running lesson: its process, its X window and its AT-SPI application."""

    def __init__(self, env=None):
        self.process = subprocess.Popen([EXECUTABLE], env=env)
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
        return [by_name[f"ответ, буква {k} из 7"] for k in range(1, 8)]

    def answer_texts(self):
        return [Atspi.Text.get_text(n, 0, -1) for n in self.answers()]

    def wait_for_answers(self, probe):
        return wait_for(lambda: probe(self.answer_texts()), "the answer row")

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




class EventRecorder:
    """Records AT-SPI events of the given types, as a screen reader receives them. Popup menus
    reach a screen reader this way only: Qt leaves them out of the application's children."""

    def __init__(self, *event_types):
        self.events = []
        self._listener = Atspi.EventListener.new(self.events.append)
        for event_type in event_types:
            self._listener.register(event_type)

    def pump(self):
        while GLib.MainContext.default().iteration(False):
            pass

    def wait_for_source(self, role, what, timeout=15.0):
        """The source of the first recorded event whose source has `role`."""
        def found():
            self.pump()
            for event in self.events:
                if event.source is not None and event.source.get_role() == role:
                    return event.source
            return None
        return wait_for(found, what, timeout)
