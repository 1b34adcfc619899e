#!/usr/bin/python3
"""Lays out the Windows lesson as it runs from any folder (the executable, the Qt and MinGW
runtime DLLs, the two Qt plugins it loads, the licences), zips that folder, and makes an MSI
installer of the same files with wixl. Also lays out the cross-built Qt Test suites beside the
same DLLs, for running them under Wine.

Usage: stage.py --qt QT_PREFIX --build LESSON_BUILD --version VERSION --licence LICENSE --out DIR
       stage.py --msi-only STAGE --version VERSION --msi-version X.Y.Z --out FILE.msi
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import uuid
import zipfile
from xml.sax.saxutils import quoteattr

MINGW = "x86_64-w64-mingw32"
EXECUTABLE = "morse-lesson.exe"
TESTS = ["tst_alphabet", "tst_boardplan", "tst_answerrules", "tst_lessonwindow"]
QT_DLLS = ["Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll"]
TEST_DLLS = ["Qt6Test.dll"]
QT_PLUGINS = ["platforms/qwindows.dll", "styles/qwindowsvistastyle.dll"]
RUNTIME_DLLS = ["libstdc++-6.dll", "libgcc_s_seh-1.dll", "libwinpthread-1.dll"]

# Fixed for the life of the program: Windows Installer finds an older installed build by it
# and replaces it.
UPGRADE_CODE = "6A2D3C1E-8B0F-4C7A-9E55-3F1D2B7C4A90"
# The installer's Russian texts, each written as an ASCII stand-in first (see
# put_russian_texts).
RUSSIAN = {
    "MORSE_RU_NAME": "Азбука Морзе",
    "MORSE_RU_SHORTCUT": "Урок: азбука Морзе",
    "MORSE_RU_NEWER": "Уже установлена более новая версия программы.",
}
PRODUCT_NAME = "MORSE_RU_NAME"
PUBLISHER = "The morse-lesson developers"
# Component identities derive from the file's place, so that they stay the same across builds.
COMPONENT_NAMESPACE = uuid.UUID("2F4E6C1A-7D3B-4E8F-A1C5-9B0D2E4F6A71")


def runtime_dll(name):
    path = subprocess.run([f"{MINGW}-g++-posix", f"-print-file-name={name}"], check=True,
                          capture_output=True, text=True).stdout.strip()
    if not os.path.isabs(path) or not os.path.exists(path):
        sys.exit(f"stage: MinGW's {name} not found")
    return os.path.realpath(path)


def copy_stripped(source, target):
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copyfile(source, target)
    subprocess.run([f"{MINGW}-strip", "--strip-unneeded", target], check=True)


def lay_out_runtime(qt, folder, extra=()):
    for dll in QT_DLLS + list(extra):
        copy_stripped(os.path.join(qt, "bin", dll), os.path.join(folder, dll))
    for plugin in QT_PLUGINS:
        copy_stripped(os.path.join(qt, "plugins", plugin), os.path.join(folder, plugin))
    for dll in RUNTIME_DLLS:
        copy_stripped(runtime_dll(dll), os.path.join(folder, dll))


def lay_out_licences(qt, licence, folder):
    target = os.path.join(folder, "licenses")
    os.makedirs(target, exist_ok=True)
    shutil.copyfile(licence, os.path.join(target, "morse-lesson.txt"))
    for name in sorted(os.listdir(os.path.join(qt, "licenses"))):
        shutil.copyfile(os.path.join(qt, "licenses", name), os.path.join(target, "Qt-" + name))
    with open(os.path.join(target, "README.txt"), "w", encoding="utf-8", newline="\r\n") as note:
        note.write(
            "Азбука Морзе (morse-lesson) is under the MIT licence (morse-lesson.txt).\n"
            "It uses the Qt libraries (Qt6Core, Qt6Gui, Qt6Widgets and the plugins in\n"
            "platforms\\ and styles\\) under the GNU LGPL version 3 (Qt-LGPL-3.0-only.txt);\n"
            "they are built unchanged from Debian's qt6-base source package\n"
            "(Qt-qt-build.txt), and may be replaced by other builds of the same Qt version.\n"
            "libstdc++, libgcc and winpthreads are MinGW-w64's runtime libraries, under the\n"
            "GCC Runtime Library Exception and the MIT licence.\n")


def make_zip(folder, path):
    base = os.path.basename(folder)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for directory, _, files in sorted(os.walk(folder)):
            for name in sorted(files):
                full = os.path.join(directory, name)
                archive.write(full, os.path.join(base, os.path.relpath(full, folder)))


def msi_version(version):
    """Windows Installer compares the first three fields, each at most 255.255.65535: the
    release's major and minor, and the build's commit count."""
    found = re.match(r"^(\d+)\.(\d+)\.\d+\+r(\d+)\.\d{14}$", version)
    if not found:
        sys.exit(f"stage: unexpected version {version}")
    major, minor, commits = (int(n) for n in found.groups())
    return f"{major}.{minor}.{min(commits, 65535)}"


def wxs_for(stage, version, product_version):
    """The installer's description: every file of the stage under Program Files, a Start-menu
    shortcut, and the Apps & features entry."""
    directories = set()
    components = []
    for directory, _, files in sorted(os.walk(stage)):
        relative = os.path.relpath(directory, stage)
        for name in sorted(files):
            path = name if relative == "." else os.path.join(relative, name)
            components.append((relative, path))
        directories.add(relative)

    def ident(prefix, path):
        return prefix + "_" + re.sub(r"[^A-Za-z0-9_]", "_", path)

    def component_xml(path, indent):
        guid = str(uuid.uuid5(COMPONENT_NAMESPACE, path)).upper()
        return (f'{indent}<Component Id="{ident("c", path)}" Guid="{guid}" Win64="yes">\n'
                f'{indent}  <File Id="{ident("f", path)}" Source={quoteattr(path)} KeyPath="yes"/>\n'
                f'{indent}</Component>\n')

    def directory_xml(relative, indent):
        text = ""
        for folder, path in components:
            if folder == relative:
                text += component_xml(path, indent)
        for child in sorted(d for d in directories if d != "." and os.path.dirname(d) == (
                "" if relative == "." else relative)):
            text += (f'{indent}<Directory Id="{ident("d", child)}" '
                     f'Name={quoteattr(os.path.basename(child))}>\n')
            text += directory_xml(child, indent + "  ")
            text += f"{indent}</Directory>\n"
        return text

    refs = "".join(f'      <ComponentRef Id="{ident("c", path)}"/>\n' for _, path in components)
    return f"""<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="{str(uuid.uuid4()).upper()}" Name="{PRODUCT_NAME}" Language="1049" Codepage="1251"
           Version="{product_version}" Manufacturer="{PUBLISHER}" UpgradeCode="{UPGRADE_CODE}">
    <Package InstallerVersion="500" Compressed="yes" InstallScope="perMachine"
             Description="Азбука Морзе {version}" Manufacturer="{PUBLISHER}" Languages="1049"
             SummaryCodepage="1251"/>
    <Media Id="1" Cabinet="lesson.cab" EmbedCab="yes"/>
    <MajorUpgrade DowngradeErrorMessage="MORSE_RU_NEWER"/>
    <!-- A rebuild of the same version replaces the installed one too (a newer one installed
         is caught before by the downgrade check). -->
    <Upgrade Id="{UPGRADE_CODE}">
      <UpgradeVersion Minimum="{product_version}" IncludeMinimum="yes"
                      Property="WIX_UPGRADE_DETECTED"/>
    </Upgrade>
    <Icon Id="lesson.exe" SourceFile="{EXECUTABLE}"/>
    <Property Id="ARPPRODUCTICON" Value="lesson.exe"/>
    <Property Id="ARPCOMMENTS" Value="{version}"/>
    <Property Id="ARPNOMODIFY" Value="1"/>
    <Directory Id="TARGETDIR" Name="SourceDir">
      <Directory Id="ProgramFiles64Folder">
        <Directory Id="INSTALLDIR" Name="morse-lesson">
{directory_xml(".", "          ")}        </Directory>
      </Directory>
      <Directory Id="ProgramMenuFolder">
        <Component Id="c_shortcut" Guid="{str(uuid.uuid5(COMPONENT_NAMESPACE, "shortcut")).upper()}" Win64="yes">
          <Shortcut Id="lesson_shortcut" Name="{PRODUCT_NAME}" Description="MORSE_RU_SHORTCUT"
                    Target="[INSTALLDIR]{EXECUTABLE}" WorkingDirectory="INSTALLDIR" Icon="lesson.exe"/>
          <RegistryValue Root="HKLM" Key="Software\\morse-lesson" Name="shortcut" Type="integer"
                         Value="1" KeyPath="yes"/>
        </Component>
      </Directory>
    </Directory>
    <Feature Id="lesson" Title="{PRODUCT_NAME}" Level="1">
{refs}      <ComponentRef Id="c_shortcut"/>
    </Feature>
  </Product>
</Wix>
"""


def put_russian_texts(msi, scratch):
    """wixl 0.101 leaves the database's codepage neutral and drops every non-ASCII text of its
    tables; the texts go in as ASCII stand-ins. This sets the codepage to Cyrillic (1251, which
    Windows Installer reads whatever the system's language) and puts the real texts in place
    of the stand-ins, table by table, with msitools' own msibuild."""
    forced = os.path.join(scratch, "_ForceCodepage.idt")
    with open(forced, "w", encoding="ascii") as idt:
        idt.write("\n\n1251\t_ForceCodepage\n")
    subprocess.run(["msibuild", msi, "-i", forced], check=True)
    tables = subprocess.run(["msiinfo", "tables", msi], check=True, capture_output=True,
                            text=True).stdout.split()
    for table in tables:
        # Binary columns are exported as files beside the table, in the scratch folder.
        text = subprocess.run(["msiinfo", "export", msi, table], capture_output=True,
                              check=True, cwd=scratch).stdout.decode("utf-8")
        if not any(stand_in in text for stand_in in RUSSIAN):
            continue
        for stand_in, russian in RUSSIAN.items():
            text = text.replace(stand_in, russian)
        idt_path = os.path.join(scratch, table + ".idt")
        with open(idt_path, "w", encoding="utf-8") as idt:
            idt.write(text)
        subprocess.run(["msibuild", msi, "-i", idt_path], check=True)


def make_msi(stage, version, product_version, path):
    wxs = os.path.join(stage, "..", os.path.basename(stage) + ".wxs")
    with open(wxs, "w", encoding="utf-8") as out:
        out.write(wxs_for(stage, version, product_version))
    # wixl reads each Source relative to the folder it runs in.
    subprocess.run(["wixl", "-a", "x64", "-o", os.path.abspath(path), os.path.abspath(wxs)],
                   check=True, cwd=stage)
    os.remove(wxs)
    scratch = tempfile.mkdtemp()
    try:
        put_russian_texts(os.path.abspath(path), scratch)
    finally:
        shutil.rmtree(scratch)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--qt")
    parser.add_argument("--build")
    parser.add_argument("--version", required=True)
    parser.add_argument("--licence")
    parser.add_argument("--out", required=True)
    parser.add_argument("--msi-only")
    parser.add_argument("--msi-version")
    args = parser.parse_args()

    if args.msi_only:
        make_msi(args.msi_only, args.version, args.msi_version, args.out)
        return

    name = f"morse-lesson-{args.version}-win64"
    stage = os.path.join(args.out, name)
    shutil.rmtree(stage, ignore_errors=True)
    for old in os.listdir(args.out):
        if re.match(r"^morse-lesson-.*-win64\.(zip|msi)$", old):
            os.remove(os.path.join(args.out, old))
    copy_stripped(os.path.join(args.build, "app", EXECUTABLE), os.path.join(stage, EXECUTABLE))
    lay_out_runtime(args.qt, stage)
    lay_out_licences(args.qt, args.licence, stage)

    # The test suites beside the same runtime, for Wine; not shipped.
    tests = os.path.join(args.out, "tests")
    shutil.rmtree(tests, ignore_errors=True)
    for test in TESTS:
        copy_stripped(os.path.join(args.build, "tests", test + ".exe"),
                      os.path.join(tests, test + ".exe"))
    lay_out_runtime(args.qt, tests, TEST_DLLS)

    archive = os.path.join(args.out, name + ".zip")
    make_zip(stage, archive)
    msi = os.path.join(args.out, name + ".msi")
    make_msi(stage, args.version, msi_version(args.version), msi)
    print(archive)
    print(msi)


if __name__ == "__main__":
    main()
