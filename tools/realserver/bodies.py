"""The robots' bodies as the server collides them: one box per body part
that has a collider (nao_hetero.rsg), placed by the part's transform in the
monitor scene, and whether two robots' boxes come within a few centimetres
of each other.

A robot's parts are the transform nodes directly below its root node (the
parent of its torso transform); the mesh under each tells which part it is.
The joints' small spheres (shoulder, elbow, hips, ankle) have no collider
and are left out; the head's sphere and the neck's capsule count as the
boxes around them.
"""

import math
import re

from .scene import IDENTITY, multiply

_LIMB = re.compile(r"^models/[lr](upperarm|lowerarm|thigh|shank|foot)")
# Lengths of the collider boxes along the part's own x, y and z, metres.
BOXES = {
    "torso": (0.1, 0.1, 0.18),
    "head": (0.13, 0.13, 0.13),
    "neck": (0.03, 0.03, 0.11),
    "upperarm": (0.07, 0.08, 0.06),
    "lowerarm": (0.05, 0.11, 0.05),
    "thigh": (0.07, 0.07, 0.14),
    "shank": (0.08, 0.07, 0.11),
    "foot": (0.08, 0.16, 0.02),
}
# A robot with toes (type 4) shows its toe with the foot's mesh, right after
# the foot: the foot is shorter by the toe.
TOED_BOXES = {"foot": (0.08, 0.1245, 0.02), "toe": (0.08, 0.0355, 0.01)}
# Farther apart than this (torso centres, metres) two robots cannot touch:
# legs and feet reach about 0.5 m from the torso.
REACH = 1.2


def part_name(mesh):
    """Which part a mesh shows, or None for one without a collider."""
    if mesh.startswith("models/naobody"):
        return "torso"
    if mesh.startswith("models/naohead"):
        return "head"
    if mesh.startswith("StdCapsule"):
        return "neck"
    limb = _LIMB.match(mesh)
    return limb.group(1) if limb else None


def robot_parts(nodes, robots):
    """{robot key: [(part transform index, box lengths)]} of a scene's nodes
    and its {robot key: torso index}."""
    roots = {nodes[torso].parent: key for key, torso in robots.items()}
    part_of = [None] * len(nodes)
    meshes = {}             # part index -> first mesh below it
    for index, node in enumerate(nodes):
        if node.parent in roots and node.local is not None:
            part_of[index] = index
        elif node.parent >= 0:
            part_of[index] = part_of[node.parent]
        if node.mesh and part_of[index] is not None:
            meshes.setdefault(part_of[index], node.mesh)
    parts = {key: [] for key in robots}
    feet = {}
    for index in sorted(meshes):
        key = roots[nodes[index].parent]
        name = part_name(meshes[index])
        if name is None:
            continue
        if name == "foot":
            feet.setdefault((key, meshes[index]), []).append(len(parts[key]))
        parts[key].append((index, BOXES[name]))
    for (key, _), places in feet.items():
        if len(places) == 2:
            for place, name in zip(places, ("foot", "toe")):
                parts[key][place] = (parts[key][place][0], TOED_BOXES[name])
    return parts


def world(nodes, locals_, index):
    """World matrix of a node from the local transforms of one moment."""
    matrix = locals_[index] or IDENTITY
    parent = nodes[index].parent
    while parent >= 0:
        if locals_[parent] is not None:
            matrix = multiply(locals_[parent], matrix)
        parent = nodes[parent].parent
    return matrix


class Box:
    __slots__ = ("centre", "axes", "half", "radius")

    def __init__(self, matrix, lengths):
        self.centre = (matrix[12], matrix[13], matrix[14])
        self.axes = tuple(tuple(matrix[4 * c:4 * c + 3]) for c in range(3))
        self.half = tuple(0.5 * length for length in lengths)
        self.radius = math.sqrt(sum(h * h for h in self.half))


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def boxes_touch(a, b, gap):
    """Whether two boxes come closer than `gap`: the boxes, each grown by
    half the gap on every side, overlap (separating axis test: no axis of
    either box nor any cross product of two of them separates them)."""
    t = tuple(cb - ca for ca, cb in zip(a.centre, b.centre))
    if _dot(t, t) > (a.radius + b.radius + gap) ** 2:
        return False
    ha = [h + 0.5 * gap for h in a.half]
    hb = [h + 0.5 * gap for h in b.half]
    r = [[_dot(a.axes[i], b.axes[j]) for j in range(3)] for i in range(3)]
    absr = [[abs(v) + 1e-9 for v in row] for row in r]
    ta = [_dot(t, axis) for axis in a.axes]
    for i in range(3):
        if abs(ta[i]) > ha[i] + sum(hb[j] * absr[i][j] for j in range(3)):
            return False
    for j in range(3):
        if abs(_dot(t, b.axes[j])) > hb[j] + sum(ha[i] * absr[i][j] for i in range(3)):
            return False
    for i in range(3):
        i1, i2 = (i + 1) % 3, (i + 2) % 3
        for j in range(3):
            j1, j2 = (j + 1) % 3, (j + 2) % 3
            reach_a = ha[i1] * absr[i2][j] + ha[i2] * absr[i1][j]
            reach_b = hb[j1] * absr[i][j2] + hb[j2] * absr[i][j1]
            if abs(ta[i2] * r[i1][j] - ta[i1] * r[i2][j]) > reach_a + reach_b:
                return False
    return True


def robots_touch(parts_a, parts_b, gap):
    """Whether any box of one robot comes closer than `gap` to one of the
    other; parts as lists of Box."""
    return any(boxes_touch(a, b, gap) for a in parts_a for b in parts_b)
