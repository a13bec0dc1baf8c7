#!/usr/bin/env python3
"""Our figures beside the peer's for the same scenes, from the outputs
`./qn bench` keeps in build/release/bench-out/: CPU ms per wall and the
volume per wall (mm3) of ours, of FreeCAD's Arch walls and of raw Part
booleans, with ours / Arch and ours / raw.

Each scene has a row of the same work as the peer's (marked "same"): the
openings scene from bench_walls' peer scene line; the floor from its floor
scene line (the floor run's walls through their body, column and opening
rules); the grid from its body items alone (their volume is the peer's).
Below it, marked "whole", the whole figure of ours for the scene, which
holds work the peer does not do: the grid's five rules (the face items and
both sides too); the floor's whole run by bench_floorrun (each wall measured
for its bill line and its quota line, the columns', doors' and windows' own
items, the drawing read and the results written).

  compare.py OUT_FOLDER
"""
import os
import re
import sys


def read(folder, name):
    try:
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            return f.read()
    except OSError:
        return ""


def ours(folder):
    """{(scene, kind): (ms per wall, volume per wall or None, what)}"""
    found = {}
    walls = read(folder, "bench_walls.txt")
    m = re.search(r"peer scene: (\d+) walls .*?CPU ([\d.]+) ms per wall\s+volume per wall ([\d.e+]+) mm3", walls)
    if m:
        found[("openings", "same")] = (float(m.group(2)), float(m.group(3)), "wall body and opening rules")
    m = re.search(r"floor scene: (\d+) walls .*?CPU ([\d.]+) ms per wall\s+volume per wall ([\d.e+]+) mm3", walls)
    if m:
        found[("floor", "same")] = (float(m.group(2)), float(m.group(3)), "wall body, column and opening rules")
    m = re.search(r"^\s*200 walls \(built .*?rules\s+([\d.]+) ms.*\n\s*body items alone: rules\s+[\d.]+ ms, "
                  r"([\d.]+) ms per wall, volume per wall ([\d.e+]+) mm3", walls, re.M)
    if m:
        found[("grid", "same")] = (float(m.group(2)), float(m.group(3)), "body items' three rules")
        found[("grid", "whole")] = (float(m.group(1)) / 200, None, "five rules, body and face items")
    else:
        m = re.search(r"^\s*200 walls \(built .*?rules\s+([\d.]+) ms", walls, re.M)
        if m:
            found[("grid", "whole")] = (float(m.group(1)) / 200, None, "five rules, body and face items")
    floor = read(folder, "bench_floorrun.txt")
    m = re.search(r"floor of\s+200 walls .*?([\d.]+) ms CPU per wall.*?\n.*?([\d.]+) m3 per wall", floor, re.S)
    if m:
        found[("floor", "whole")] = (float(m.group(1)), float(m.group(2)) * 1e9,
                                     "bench_floorrun: the whole run, both lines")
    return found


def peer(folder):
    found = {}
    for line in read(folder, "peer.txt").splitlines():
        parts = line.split()
        if len(parts) == 5 and parts[0] == "peer":
            found[(parts[1], parts[2])] = (float(parts[3]), float(parts[4]))
    return found


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    mine, theirs = ours(sys.argv[1]), peer(sys.argv[1])
    if not theirs:
        print("compare: no figures of the peer")
        return 1
    print("%-9s %-6s %10s %10s %10s %9s %9s   %-44s %s" % ("scene", "work", "ours ms/w", "Arch ms/w", "raw ms/w",
                                                           "ours/Arch", "ours/raw", "ours is",
                                                           "volume per wall mm3: ours / Arch / raw"))
    nan = float("nan")
    for scene in ("openings", "floor", "grid"):
        arch, raw = theirs.get((scene, "arch")), theirs.get((scene, "raw"))
        for kind in ("same", "whole"):
            me = mine.get((scene, kind))
            if kind == "whole" and not me:
                continue
            a = arch[0] if arch else nan
            r = raw[0] if raw else nan
            t = me[0] if me else nan
            vol = "%.10g" % me[1] if me and me[1] is not None else "-"
            print("%-9s %-6s %10.2f %10.2f %10.2f %9.3f %9.3f   %-44s %s / %s / %s" % (
                scene, kind, t, a, r, t / a, t / r, me[2] if me else "(no figure)", vol,
                "%.10g" % arch[1] if arch else "-", "%.10g" % raw[1] if raw else "-"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
