#!/usr/bin/env python3
"""Our figures beside the peer's for the same scenes, from the outputs
`./qn bench` keeps in build/release/bench-out/: CPU ms per wall and the
volume per wall (mm3) of ours, of FreeCAD's Arch walls and of raw Part
booleans, with ours / Arch and ours / raw. Ours: the openings scene from
bench_walls' peer scene line, the grid from its 200-wall rules figure (our
rules cut the walls with each other and both sides too, so its volume is not
the peer's), the floor from bench_floorrun's 200-wall floor (the whole run,
not only its booleans).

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
    found = {}
    walls = read(folder, "bench_walls.txt")
    m = re.search(r"peer scene: (\d+) walls .*?CPU ([\d.]+) ms per wall\s+volume per wall ([\d.e+]+) mm3", walls)
    if m:
        found["openings"] = (float(m.group(2)), float(m.group(3)))
    m = re.search(r"^\s*200 walls \(built .*?rules\s+([\d.]+) ms", walls, re.M)
    if m:
        found["grid"] = (float(m.group(1)) / 200, None)
    floor = read(folder, "bench_floorrun.txt")
    m = re.search(r"floor of\s+200 walls .*?([\d.]+) ms CPU per wall.*?\n.*?([\d.]+) m3 per wall", floor, re.S)
    if m:
        found["floor"] = (float(m.group(1)), float(m.group(2)) * 1e9)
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
    print("%-9s %12s %12s %12s %9s %9s   %s" % ("scene", "ours ms/w", "Arch ms/w", "raw ms/w", "ours/Arch",
                                                "ours/raw", "volume per wall mm3: ours / Arch / raw"))
    for scene in ("openings", "floor", "grid"):
        arch, raw = theirs.get((scene, "arch")), theirs.get((scene, "raw"))
        me = mine.get(scene)
        if not arch or not raw:
            continue
        t = me[0] if me else float("nan")
        vol = "%.10g" % me[1] if me and me[1] is not None else "-"
        print("%-9s %12.2f %12.2f %12.2f %9.3f %9.3f   %s / %.10g / %.10g" % (
            scene, t, arch[0], raw[0], t / arch[0], t / raw[0], vol, arch[1], raw[1]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
