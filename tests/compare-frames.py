#!/usr/bin/python3
"""Compares two binary PPM images of the same size pixel by pixel.
Usage: compare-frames.py A.ppm B.ppm MAX_LEVELS MAX_PERCENT [DIFF.ppm]
Passes when no colour channel of any pixel differs by more than MAX_LEVELS and at most
MAX_PERCENT of the pixels differ at all. DIFF.ppm, when given, shows the differing pixels
(red where they differ by more than MAX_LEVELS, yellow where by less)."""
import sys


def read_ppm(path):
    with open(path, "rb") as file:
        data = file.read()
    fields = []
    position = 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    position += 1
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"{path}: not a binary PPM with 8-bit channels")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[position:position + 3 * width * height]
    if len(pixels) != 3 * width * height:
        sys.exit(f"{path}: cut short")
    return width, height, pixels


def main():
    if len(sys.argv) not in (5, 6):
        sys.exit(__doc__)
    (width, height, a), (width_b, height_b, b) = read_ppm(sys.argv[1]), read_ppm(sys.argv[2])
    if (width, height) != (width_b, height_b):
        print(f"FAIL: sizes differ, {width}x{height} against {width_b}x{height_b}")
        return 1
    max_levels, max_percent = int(sys.argv[3]), float(sys.argv[4])
    differing = worst = 0
    worst_at = None
    diff = bytearray(3 * width * height)
    for i in range(0, len(a), 3):
        levels = max(abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2]))
        if levels:
            differing += 1
            diff[i:i + 3] = b"\xff\x00\x00" if levels > max_levels else b"\xff\xff\x00"
            if levels > worst:
                worst, worst_at = levels, divmod(i // 3, width)[::-1]
    if len(sys.argv) == 6:
        with open(sys.argv[5], "wb") as file:
            file.write(b"P6\n%d %d\n255\n" % (width, height) + bytes(diff))
    percent = 100 * differing / (width * height)
    print(f"{percent:.2f} % of the pixels differ, by at most {worst} levels"
          + (f" (at x, y = {worst_at[0]}, {worst_at[1]})" if worst_at else ""))
    if worst > max_levels or percent > max_percent:
        print(f"FAIL: allowed are {max_levels} levels and {max_percent} %")
        return 1
    return 0


sys.exit(main())
