#!/usr/bin/python3
"""The Windows application manifest is well-formed and asks for the themed common controls
6.0.0.0 and the invoker's execution level."""
import sys
import xml.etree.ElementTree as ET

V1 = "{urn:schemas-microsoft-com:asm.v1}"
V3 = "{urn:schemas-microsoft-com:asm.v3}"
root = ET.parse(sys.argv[1]).getroot()
assert root.tag == V1 + "assembly", root.tag
controls = [a for a in root.iter(V1 + "assemblyIdentity")
            if a.get("name") == "Microsoft.Windows.Common-Controls"]
assert len(controls) == 1, "no common controls dependency"
assert controls[0].get("version") == "6.0.0.0", controls[0].get("version")
levels = [e.get("level") for e in root.iter(V3 + "requestedExecutionLevel")]
assert levels == ["asInvoker"], levels
rc = open(sys.argv[2], encoding="utf-8").read()
assert "ICON" in rc and ".ico" in rc, "the .rc file names no icon"
print("windows manifest: ok")
