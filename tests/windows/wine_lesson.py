#!/usr/bin/python3
"""The Windows build under Wine. Run by check-windows.sh inside tests/with-xvfb.sh; the
MORSE_WINDOWS_* variables name the build's files and MORSE_WINE_WORK a scratch folder."""

import os
import pwd
import re
import subprocess
import sys
import time
import unittest
import zipfile

sys.path.insert(0, os.path.join(os.environ["MORSE_ROOT"], "tests"))
os.environ.setdefault("MORSE_LESSON", "morse-lesson.exe")
from lesson_driver import (CHECK_BUTTON, EXIT_BUTTON, TITLE,  # noqa: E402
                           answer_cell_centre, letter_cell_centre, wait_for, xdotool)

OUT = os.environ["MORSE_WINDOWS_OUT"]
ZIP = os.environ["MORSE_WINDOWS_ZIP"]
MSI = os.environ["MORSE_WINDOWS_MSI"]
STAGE = os.environ["MORSE_WINDOWS_STAGE"]
WORK = os.environ["MORSE_WINE_WORK"]
PREFIX = os.path.join(WORK, "prefix")
MINGW = "x86_64-w64-mingw32"
PUBLISHER = "The morse-lesson developers"
INSTALLED = os.path.join(PREFIX, "drive_c", "Program Files", "morse-lesson")
# The installer asks for the all-users Start menu; Wine's msiexec puts per-machine shortcuts
# in the installing user's, so either counts here.
SHORTCUTS = [os.path.join(PREFIX, "drive_c", *folder, "Microsoft", "Windows", "Start Menu",
                          "Programs", "Азбука Морзе.lnk")
             for folder in (["ProgramData"], ["users", pwd.getpwuid(os.getuid()).pw_name,
                                              "AppData", "Roaming"])]

# Wine takes no QT_* variable from Unix into the program; the lesson needs none.
WINE_ENV = dict(os.environ, WINEPREFIX=PREFIX, WINEDEBUG="-all", WINEARCH="win64",
                # No Mono or Gecko installer dialogs in a fresh prefix.
                WINEDLLOVERRIDES="mscoree,mshtml=")


def wine(*args, timeout=120, check=True):
    return subprocess.run(["wine", *args], env=WINE_ENV, capture_output=True, timeout=timeout,
                          check=check)


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def set_up_prefix():
    subprocess.run(["wineboot", "-i"], env=WINE_ENV, capture_output=True, check=True,
                   timeout=300)
    # Wine has no Arial, and Debian's Wine leaves a new prefix without Tahoma (the message
    # box's font): Liberation Sans has Arial's metrics.
    for font in ("Arial", "Tahoma", "MS Shell Dlg", "MS Shell Dlg 2"):
        wine("reg", "add", r"HKCU\Software\Wine\Fonts\Replacements", "/v", font, "/t", "REG_SZ",
             "/d", "Liberation Sans", "/f")
    subprocess.run(["wineserver", "-w"], env=WINE_ENV, timeout=120)


def uninstall_entries():
    """The display versions of the lesson's Apps & features entries, read from the running
    registry (the prefix's files are written only now and then)."""
    listing = wine("reg", "query", r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall",
                   "/s").stdout.decode("utf-8", errors="replace").replace("\r", "")
    entries = []
    for block in re.split(r"\n(?=HKEY_)", listing):
        if re.search(rf"^\s+Publisher\s+REG_SZ\s+{re.escape(PUBLISHER)}$", block, re.M):
            found = re.search(r"^\s+DisplayVersion\s+REG_SZ\s+(\S+)$", block, re.M)
            entries.append(found.group(1) if found else "")
    return entries


class LessonWindow:
    """A lesson started under Wine, found by its title on the X server."""

    def __init__(self, exe, cwd):
        before = set(self._windows())
        self.process = subprocess.Popen(["wine", exe], cwd=cwd, env=WINE_ENV,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = wait_for(lambda: next(iter(set(self._windows()) - before), None),
                               "the lesson's window under Wine", timeout=60)
        time.sleep(1)

    @staticmethod
    def _windows():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"],
                               capture_output=True, text=True)
        return found.stdout.split()

    def click(self, point):
        xdotool("mousemove", "--window", self.window, str(point[0]), str(point[1]))
        xdotool("click", "1")
        time.sleep(0.2)

    def check_says(self, message):
        """Presses "Проверить", reads the message box's text as Windows copies it (Ctrl+C),
        and dismisses the box with Return."""
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=b"", check=True)
        self.click(CHECK_BUTTON)
        time.sleep(1)

        def copied():
            xdotool("key", "--clearmodifiers", "ctrl+c")
            time.sleep(0.3)
            text = subprocess.run(["xclip", "-selection", "clipboard", "-o"],
                                  capture_output=True, text=True).stdout
            return text if message in text else None
        text = wait_for(copied, f"a message box saying {message}", timeout=20)
        xdotool("key", "--clearmodifiers", "Return")
        time.sleep(0.5)
        return text

    def close_with_exit_button(self):
        self.click(EXIT_BUTTON)
        return self.process.wait(timeout=30)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class WindowsBuild(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        set_up_prefix()

    def test_1_executable_headers_and_resources(self):
        exe = os.path.join(STAGE, "morse-lesson.exe")
        headers = subprocess.run([f"{MINGW}-objdump", "-p", exe], capture_output=True,
                                 text=True, check=True).stdout
        self.assertIn("file format pei-x86-64", headers)
        self.assertRegex(headers, r"Subsystem\s+00000002\s+\(Windows GUI\)")
        resources = subprocess.run(["wrestool", "-l", exe], capture_output=True, text=True,
                                   check=True).stdout
        self.assertRegex(resources, r"--type=14 ")  # the icon group
        self.assertEqual(len(re.findall(r"--type=3 ", resources)), 6, resources)
        manifest = subprocess.run(["wrestool", "-x", "-R", "--type=24", exe], capture_output=True,
                                  check=True).stdout.decode("utf-8")
        self.assertRegex(manifest, r'name="Microsoft\.Windows\.Common-Controls"\s+'
                                   r'version="6\.0\.0\.0"')
        self.assertRegex(manifest, r'requestedExecutionLevel\s+level="asInvoker"')
        # Nothing beside the executable but Qt's and the runtime's DLLs, its licences and
        # Qt's two plugins.
        names = sorted(os.path.relpath(os.path.join(d, f), STAGE)
                       for d, _, files in os.walk(STAGE) for f in files
                       if not d.startswith(os.path.join(STAGE, "licenses")))
        self.assertEqual(names, sorted([
            "morse-lesson.exe", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll",
            "libgcc_s_seh-1.dll", "libstdc++-6.dll", "libwinpthread-1.dll",
            "platforms/qwindows.dll", "styles/qwindowsvistastyle.dll"]))

    def test_2_qt_test_suites(self):
        tests = os.path.join(OUT, "tests")
        for suite in ("tst_alphabet", "tst_boardplan", "tst_answerrules", "tst_lessonwindow"):
            with self.subTest(suite=suite):
                log = os.path.join(WORK, suite + ".txt")
                # Without a console, Qt Test writes to the debugger channel; to a file, then.
                result = wine(os.path.join(tests, suite + ".exe"), "-o",
                              windows_path(log) + ",txt", timeout=300, check=False)
                with open(log, encoding="utf-8", errors="replace") as out:
                    text = out.read()
                totals = re.search(r"^Totals: (\d+) passed, (\d+) failed", text, re.M)
                print(f"{suite} under Wine: {totals.group(0) if totals else 'no totals'}")
                self.assertEqual(result.returncode, 0, text[-3000:])
                self.assertTrue(totals and int(totals.group(1)) > 0 and totals.group(2) == "0",
                                text[-3000:])

    def test_3_portable_folder_plays_through(self):
        usb = os.path.join(WORK, "USB stick")
        with zipfile.ZipFile(ZIP) as archive:
            archive.extractall(usb)
        folder = os.path.join(usb, os.path.basename(STAGE))
        lesson = LessonWindow(windows_path(os.path.join(folder, "morse-lesson.exe")), folder)
        try:
            lesson.click(answer_cell_centre(1))
            for letter in "УСП":
                lesson.click(letter_cell_centre(letter))
            copied = lesson.check_says("Ошибка в 4 букве!")
            self.assertIn(TITLE, copied)
            # The focus is in cell 4, the first wrong one.
            for letter in "ЕХОВ":
                lesson.click(letter_cell_centre(letter))
            lesson.check_says("Молодец! Всё верно!")
            self.assertEqual(lesson.close_with_exit_button(), 0)
        finally:
            lesson.kill()

    def test_4_msi_installs_upgrades_and_uninstalls(self):
        # An older build of the same program, from the same files.
        older = os.path.join(WORK, "older.msi")
        subprocess.run([sys.executable, os.path.join(os.environ["MORSE_ROOT"], "scripts",
                                                     "windows", "stage.py"),
                        "--msi-only", STAGE, "--version", "1.0.0+r1.20260101000000",
                        "--msi-version", "1.0.1", "--out", older], check=True)
        wine("msiexec", "/i", windows_path(older), "/qn", timeout=300)
        self.assertEqual(uninstall_entries(), ["1.0.1"])

        wine("msiexec", "/i", windows_path(MSI), "/qn", timeout=300)
        entries = uninstall_entries()
        self.assertEqual(len(entries), 1, entries)
        self.assertNotEqual(entries[0], "1.0.1")
        self.assertTrue(os.path.exists(os.path.join(INSTALLED, "morse-lesson.exe")))
        self.assertTrue(os.path.exists(os.path.join(INSTALLED, "platforms", "qwindows.dll")))
        self.assertEqual(sum(os.path.exists(shortcut) for shortcut in SHORTCUTS), 1, SHORTCUTS)

        lesson = LessonWindow(r"C:\Program Files\morse-lesson\morse-lesson.exe", WORK)
        try:
            self.assertEqual(lesson.close_with_exit_button(), 0)
        finally:
            lesson.kill()

        wine("msiexec", "/x", windows_path(MSI), "/qn", timeout=300)
        self.assertEqual(uninstall_entries(), [])
        self.assertFalse(os.path.exists(INSTALLED), os.listdir(INSTALLED)
                         if os.path.exists(INSTALLED) else "")
        self.assertFalse(any(os.path.exists(shortcut) for shortcut in SHORTCUTS))
        # The value that stands for the shortcut in the registry, and its key, are gone too.
        self.assertNotEqual(wine("reg", "query", r"HKLM\Software\morse-lesson",
                                 check=False).returncode, 0)


if __name__ == "__main__":
    result = unittest.main(verbosity=2, exit=False).result
    failed = len(result.failures) + len(result.errors)
    print(f"windows: {result.testsRun - failed} passed, {failed} failed")
    sys.exit(1 if failed or not result.wasSuccessful() else 0)
