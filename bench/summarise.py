#!/usr/bin/python3
"""Reads pairs of lines "lesson|floor map-us N frame-us N peak-rss-kb N" (the lesson's, then the
floor's) and prints medians and the medians of the pairs' ratios lesson / floor."""
import statistics
import sys

runs = {"lesson": [], "floor": []}
for line in sys.stdin:
    name, *fields = line.split()
    values = dict(zip(fields[0::2], map(int, fields[1::2])))
    runs[name].append(values)
pairs = list(zip(runs["lesson"], runs["floor"]))


def median(values):
    return statistics.median(values)


print(f"{len(pairs)} pairs, medians (ms, MiB)")
print("program  exec-map  map-frame  exec-frame  peak RSS")
for name in ("lesson", "floor"):
    values = runs[name]
    print(f"{name:7s} {median(v['map-us'] for v in values) / 1000:9.1f}"
          f" {median(v['frame-us'] - v['map-us'] for v in values) / 1000:10.1f}"
          f" {median(v['frame-us'] for v in values) / 1000:11.1f}"
          f" {median(v['peak-rss-kb'] for v in values) / 1024:9.1f}")


def ratio(key):
    return median(lesson[key] / floor[key] for lesson, floor in pairs)


map_to_frame = median((lesson["frame-us"] - lesson["map-us"]) / (floor["frame-us"] - floor["map-us"])
                      for lesson, floor in pairs)
print(f"ratios   {ratio('map-us'):9.2f} {map_to_frame:10.2f} {ratio('frame-us'):11.2f}"
      f" {ratio('peak-rss-kb'):9.2f}")
print(f"targets  first frame 1.15, memory 1.10")
