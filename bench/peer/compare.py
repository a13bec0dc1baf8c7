#!/usr/bin/env python3
"""Our figures beside the peer's for the same scenes, from the outputs
`./qn bench` keeps in build/release/bench-out/: CPU ms per wall and the
volume per wall (mm3) of ours, of FreeCAD's Arch walls and of raw Part
booleans, at the kernel's own tolerance ("raw") and at our deductions'
fuzzy value ("fuzzy", the same boolean as ours), with ours / Arch, ours /
raw and ours / fuzzy.

Each scene has a row of the same work as the peer's (marked "same"): the
openings scene from bench_walls' peer scene line; the floor from its floor
scene line (the floor run's walls through their body, column and opening
rules); the grid from its body items through the column rule alone.
Below it the figures of ours for the scene that hold work the peer does
not do: the grid's body items through their three rules (overlaps between
walls and both sides too, "body"), its five rules (the face items too,
"whole"); the floor's whole run by bench_floorrun ("whole": each wall
measured for its bill line and its quota line, the columns', doors' and
windows' own items, the drawing read and the results written).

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
    grid = walls[walls.find("200 walls (built"):] if "200 walls (built" in walls else ""
    # (text, pattern giving ms per wall and volume per wall, scene, kind, what)
    lines = [
        (walls, r"peer scene: \d+ walls .*?CPU ([\d.]+) ms per wall\s+volume per wall ([\d.e+]+) mm3",
         "openings", "same", "wall body and opening rules"),
        (walls, r"floor scene: \d+ walls .*?CPU ([\d.]+) ms per wall\s+volume per wall ([\d.e+]+) mm3",
         "floor", "same", "wall body, column and opening rules"),
        (grid, r"columns alone \(3010\): ([\d.]+) ms per wall, volume per wall ([\d.e+]+) mm3",
         "grid", "same", "body items less their columns"),
        (grid, r"body items alone: rules\s+[\d.]+ ms, ([\d.]+) ms per wall, volume per wall ([\d.e+]+) mm3",
         "grid", "body", "body items' three rules"),
    ]
    for text, pattern, scene, kind, what in lines:
        m = re.search(pattern, text)
        if m:
            found[(scene, kind)] = (float(m.group(1)), float(m.group(2)), what)
    m = re.search(r"^\s*200 walls \(built .*?rules\s+([\d.]+) ms", grid, re.M)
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
    print("%-9s %-6s %10s %10s %10s %10s %9s %9s %10s   %-40s %s" % (
        "scene", "work", "ours ms/w", "Arch ms/w", "raw ms/w", "fuzzy ms/w", "ours/Arch", "ours/raw", "ours/fuzzy",
        "ours is", "volume per wall mm3: ours / Arch / raw / fuzzy"))
    nan = float("nan")
    for scene in ("openings", "floor", "grid"):
        ways = [theirs.get((scene, way)) for way in ("arch", "raw", "fuzzy")]
        a, r, f = (way[0] if way else nan for way in ways)
        for kind in ("same", "body", "whole"):
            me = mine.get((scene, kind))
            if kind != "same" and not me:
                continue
            t = me[0] if me else nan
            vol = "%.10g" % me[1] if me and me[1] is not None else "-"
            print("%-9s %-6s %10.2f %10.2f %10.2f %10.2f %9.3f %9.3f %10.3f   %-40s %s / %s" % (
                scene, kind, t, a, r, f, t / a, t / r, t / f, me[2] if me else "(no figure)", vol,
                " / ".join("%.10g" % way[1] if way else "-" for way in ways)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
