#!/usr/bin/python3
"""Reads lines "TRIPLE lesson|content|bare map-us N frame-us N peak-rss-kb N", three for each
triple, and prints the medians of each program's figures and the medians of the triples'
ratios lesson / content floor, content floor / bare floor and lesson / bare floor."""
import statistics
import sys

triples = {}
for line in sys.stdin:
    triple, name, *fields = line.split()
    triples.setdefault(triple, {})[name] = dict(zip(fields[0::2], map(int, fields[1::2])))
triples = [t for t in triples.values() if len(t) == 3]
median = statistics.median


def figures(run):
    return {"exec-map": run["map-us"] / 1000, "map-frame": (run["frame-us"] - run["map-us"]) / 1000,
            "exec-frame": run["frame-us"] / 1000, "peak RSS": run["peak-rss-kb"] / 1024}


columns = ["exec-map", "map-frame", "exec-frame", "peak RSS"]
print(f"{len(triples)} triples, medians (ms, MiB)")
print(f"{'':22s}" + "".join(f"{c:>11s}" for c in columns))
for name, title in (("lesson", "lesson"), ("content", "content floor"), ("bare", "bare floor")):
    print(f"{title:22s}" + "".join(f"{median(figures(t[name])[c] for t in triples):11.1f}"
                                   for c in columns))
for top, bottom, title in (("lesson", "content", "lesson / content floor"),
                           ("content", "bare", "content / bare floor"),
                           ("lesson", "bare", "lesson / bare floor")):
    print(f"{title:22s}" + "".join(
        f"{median(figures(t[top])[c] / figures(t[bottom])[c] for t in triples):11.3f}"
        for c in columns))
print("target: lesson / content floor at most 1.05 in exec-frame and 1.06 in peak RSS")
