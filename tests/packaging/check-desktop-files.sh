#!/usr/bin/env bash
# The launcher and the metainfo validate, and both name the one application id.
# Usage: check-desktop-files.sh DESKTOP_FILE METAINFO_FILE APP_ID
set -euo pipefail
desktop=$1 metainfo=$2 id=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

desktop-file-validate "$desktop"
# AppStream 1.0 (Debian 13) deprecates <developer_name> for <developer>, which 0.16 (Debian 12)
# accepts with a note ("I:"); neither may warn.
validation=$(appstreamcli validate --no-net "$metainfo")
echo "$validation"
grep -qE '^[EW]: ' <<<"$validation" && fail "appstreamcli warns"

[[ $(basename "$desktop") == "$id.desktop" ]] || fail "launcher is not named $id.desktop"
[[ $(basename "$metainfo") == "$id.metainfo.xml" ]] || fail "metainfo is not named $id.metainfo.xml"
grep -qx "Name=Азбука Морзе" "$desktop" || fail "launcher name"
grep -qx "Icon=$id" "$desktop" || fail "launcher icon"
grep -qx "Exec=morse-lesson" "$desktop" || fail "launcher command"
grep -q "^Comment\[ru\]=." "$desktop" || fail "Russian comment"
grep -q "^Comment=." "$desktop" || fail "English comment"
grep -qE "^Categories=(.*;)?Education;(.*;)?Qt;" "$desktop" || fail "categories"

/usr/bin/python3 - "$metainfo" "$id" <<'PY'
import sys
import xml.etree.ElementTree as ET
path, app_id = sys.argv[1:]
root = ET.parse(path).getroot()
lang = "{http://www.w3.org/XML/1998/namespace}lang"
def need(condition, what):
    if not condition:
        sys.exit(f"FAIL: metainfo {what}")
need(root.findtext("id") == app_id, "id")
need(root.find(f"launchable[@type='desktop-id']").text == app_id + ".desktop", "launchable")
need(root.findtext("provides/binary") == "morse-lesson", "provided binary")
need(root.find("content_rating") is not None, "content rating")
need(root.findtext("developer/name") and root.find("developer").get("id"), "developer")
need(root.find("developer_name") is None, "deprecated developer_name")
need(root.findtext("metadata_license") and root.findtext("project_license"), "licenses")
summaries = {s.get(lang, "en"): s.text for s in root.findall("summary")}
need(set(summaries) == {"en", "ru"}, "summaries in English and Russian")
paragraphs = {p.get(lang, "en") for p in root.findall("description/p")}
need(paragraphs == {"en", "ru"}, "descriptions in English and Russian")
image = root.findtext("screenshots/screenshot/image")
need(image and image.endswith("docs/screenshot.png"), "screenshot")
PY
echo "desktop files: ok"
