#!/usr/bin/env python3
"""Where a process's resident memory lies, from a copy of /proc/PID/smaps:
per mapped file (or [heap], [anon], ...), its resident and its own
(anonymous) kB, largest first.
    tools/perf/smaps_summary.py SMAPS [HOW_MANY]"""
import collections
import re
import sys


def summary(path):
    totals = collections.defaultdict(lambda: [0, 0])
    name = None
    with open(path) as smaps:
        for line in smaps:
            if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
                fields = line.split()
                name = fields[5].split("/")[-1] if len(fields) > 5 else "[anon]"
            elif line.startswith("Rss:"):
                totals[name][0] += int(line.split()[1])
            elif line.startswith("Anonymous:"):
                totals[name][1] += int(line.split()[1])
    return totals


def main():
    totals = summary(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 12
    print(f"resident {sum(t[0] for t in totals.values())} kB, of it own {sum(t[1] for t in totals.values())} kB")
    for name, (rss, own) in sorted(totals.items(), key=lambda item: -item[1][0])[:count]:
        print(f"{rss:9d} {own:9d}  {name}")


if __name__ == "__main__":
    main()
