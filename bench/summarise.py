#!/usr/bin/python3
"""Reads lines "NAME MICROSECONDS PEAK_RSS_KB" and prints medians and lesson / floor ratios."""
import statistics
import sys

runs = {"lesson": [], "floor": []}
for line in sys.stdin:
    name, micros, rss = line.split()
    runs[name].append((int(micros), int(rss)))
medians = {name: (statistics.median(t for t, _ in values), statistics.median(r for _, r in values))
           for name, values in runs.items()}
print(f"{len(runs['lesson'])} runs each, medians")
for name in ("lesson", "floor"):
    micros, rss = medians[name]
    print(f"{name:7s} first frame {micros / 1000:7.1f} ms   peak RSS {rss / 1024:6.1f} MiB")
time_ratio = medians["lesson"][0] / medians["floor"][0]
memory_ratio = medians["lesson"][1] / medians["floor"][1]
print(f"ratio   time {time_ratio:.2f} (target 1.20)   memory {memory_ratio:.2f} (target 1.15)")
