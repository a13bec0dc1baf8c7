# The peer's figures for the benches' scenes, on the same OpenCASCADE kernel:
# each scene built in FreeCAD's Arch workbench (walls with their openings and
# columns as subtractions, one recompute) and as raw Part booleans of the
# same shapes (each wall's box cut by its tools in one call), both at the
# kernel's own tolerance ("raw") and at the fuzzy value our deductions give
# the kernel, 0.01 ("fuzzy": the same boolean as ours). Run headless by
# `./qn bench` when FreeCAD is installed:
#   freecadcmd bench/peer/freecad_scenes.py
# QN_PEER_WALLS sets the number of walls of each scene (200). Prints per
# scene and per way the CPU ms per wall (time.process_time of this process)
# and the volume per wall in mm3, as lines
#   peer <scene> <way> <ms per wall> <volume per wall>
# Scenes:
#   openings  200 walls 6000 x 240 x 3000 at 1000 apart, each less a door
#             900 x 2100 at x 1000 and a window 1500 x 1500 at x 3500 (sill
#             900); by hand 3.3264e9 mm3 per wall (bench_walls' peer scene);
#   floor     the same with a 400 x 400 column on each wall's west end; by
#             hand 3.1824e9 (bench_floorrun's floor);
#   grid      bench_walls' grid: walls 3000 apart between the nodes, 200
#             thick, 3000 high, reaching 100 past their nodes, a 400 x 400
#             column on each node, each wall less its two columns; by hand
#             1.56e9.
import os
import time

import FreeCAD
import Part
import Arch

V = FreeCAD.Vector
WALLS = int(os.environ.get("QN_PEER_WALLS", "200"))


def cpu():
    return time.process_time()


def openings_scene(columns):
    """(wall box, tools) per wall of the openings scene, with columns."""
    out = []
    for i in range(WALLS):
        y = 1000.0 * i
        tools = [((900, 240, 2100), V(1000, y - 120, 0)), ((1500, 240, 1500), V(3500, y - 120, 900))]
        if columns:
            tools.append(((400, 400, 3000), V(-200, y - 200, 0)))
        out.append(((6000, 240, 3000), V(0, y - 120, 0), 0, tools))
    return out


def grid_scene():
    n = 2
    while 2 * n * (n - 1) < WALLS:
        n += 1
    column = lambda i, j: ((400, 400, 3000), V(3000 * i - 200, 3000 * j - 200, 0))
    out = []
    for j in range(n):
        for i in range(n - 1):
            if len(out) < WALLS:
                out.append(((3200, 200, 3000), V(3000 * i - 100, 3000 * j - 100, 0), 0, [column(i, j), column(i + 1, j)]))
    for i in range(n):
        for j in range(n - 1):
            if len(out) < WALLS:
                out.append(((200, 3200, 3000), V(3000 * i - 100, 3000 * j - 100, 0), 90, [column(i, j), column(i, j + 1)]))
    return out


# The fuzzy value of our wall deductions.
FUZZY = 0.01


def raw(scene, fuzzy=None):
    walls = [(Part.makeBox(*size, base), [Part.makeBox(*s, b) for s, b in tools]) for size, base, _, tools in scene]
    t0 = cpu()
    volume = 0.0
    for wall, tools in walls:
        volume += (wall.cut(tools) if fuzzy is None else wall.cut(tools, fuzzy)).Volume
    return cpu() - t0, volume


def fuzzy(scene):
    return raw(scene, FUZZY)


def arch(scene):
    doc = FreeCAD.newDocument("QnPeer")
    boxes = []
    for _, _, _, tools in scene:
        own = []
        for size, base in tools:
            box = doc.addObject("Part::Box", "Tool")
            box.Length, box.Width, box.Height = size
            box.Placement.Base = base
            own.append(box)
        boxes.append(own)
    doc.recompute()
    walls = []
    for (size, base, turn, _), own in zip(scene, boxes):
        # drawn on its centre line, as a wall is drawn
        if turn:
            x = base.x + size[0] / 2
            ends, thick = (V(x, base.y, 0), V(x, base.y + size[1], 0)), size[0]
        else:
            y = base.y + size[1] / 2
            ends, thick = (V(base.x, y, 0), V(base.x + size[0], y, 0)), size[1]
        line = doc.addObject("Part::Feature", "Line")
        line.Shape = Part.makeLine(*ends)
        wall = Arch.makeWall(line, width=thick, height=size[2], align="Center")
        wall.Subtractions = own
        walls.append(wall)
    t0 = cpu()
    doc.recompute()
    seconds = cpu() - t0
    volume = sum(w.Shape.Volume for w in walls)
    FreeCAD.closeDocument(doc.Name)
    return seconds, volume


for name, scene in (("openings", openings_scene(False)), ("floor", openings_scene(True)), ("grid", grid_scene())):
    for way, run in (("arch", arch), ("raw", raw), ("fuzzy", fuzzy)):
        seconds, volume = run(scene)
        # on a line of its own: a recompute leaves its progress without an end of line
        print("\npeer %s %s %.2f %.10g" % (name, way, 1e3 * seconds / len(scene), volume / len(scene)), flush=True)
