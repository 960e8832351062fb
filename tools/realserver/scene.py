"""The monitor's scene graph, reduced to what a judge needs.

A monitor message is `<header predicates>(RSG 0 1)<scene>` (the whole scene
graph) or `<header predicates>(RDS 0 1)<scene>` (an update listing the same
nodes in the same pre-order, where a transform node carries `(SLT m0..m15)`
only if it moved). SLT is the node's local 4x4 transform, column-major,
translation in m12..m14. A robot's torso is the transform two levels above
its body mesh (`models/naobody*.obj`, materials `matLeft`/`matRight` and
`matNum<unum>`); the ball is the transform above `models/soccerball.obj`.
"""

import math
import re

_TOKENS = re.compile(r"\(|\)|[^\s()]+")
# one match per node of an update, in pre-order; group 1: its SLT if it moved
UPDATE_NODES = re.compile(r"\(nd(?: \(SLT ([^)]*)\))?")
HEADER_VALUES = re.compile(r"\((\w+) ([^()]*)\)")
IDENTITY = (1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0)


def multiply(a, b):
    """Product of two column-major 4x4 matrices."""
    out = [0.0] * 16
    for col in range(4):
        b0, b1, b2, b3 = b[4 * col:4 * col + 4]
        for row in range(4):
            out[4 * col + row] = a[row] * b0 + a[4 + row] * b1 + a[8 + row] * b2 + a[12 + row] * b3
    return out


def split_message(message):
    """(header text, "RSG" or "RDS" or None, the scene text after the kind)."""
    starts = [(message.find("(%s " % kind), kind) for kind in ("RSG", "RDS")]
    start, kind = min(((i, k) for i, k in starts if i >= 0), default=(-1, None))
    if start < 0:
        return message, None, ""
    return message[:start], kind, message[message.find(")", start) + 1:]


class Node:
    __slots__ = ("parent", "_local", "_moved", "mesh", "materials")

    def __init__(self, parent):
        self.parent = parent
        self._local = None     # SLT of a transform node, None for other nodes
        self._moved = None     # SLT text of an update, read when first needed
        self.mesh = None
        self.materials = ()

    @property
    def local(self):
        # Most nodes of a 22-robot update are never looked at: their numbers
        # are read only when asked for.
        if self._moved is not None:
            values = self._moved.split()
            if len(values) == 16:
                self._local = tuple(float(v) for v in values)
            self._moved = None
        return self._local

    @local.setter
    def local(self, value):
        self._local = value
        self._moved = None

    def move(self, text):
        self._moved = text


def _parse_full(text):
    """Nodes in pre-order from the text of a whole scene graph."""
    nodes = []
    stack = []          # per open parenthesis: index of its nd node or None
    tokens = _TOKENS.findall(text)
    i = 0
    count = len(tokens)
    while i < count:
        token = tokens[i]
        if token == "(":
            head = tokens[i + 1] if i + 1 < count else ""
            if head == "nd":
                parent = next((s for s in reversed(stack) if s is not None), -1)
                nodes.append(Node(parent))
                stack.append(len(nodes) - 1)
                if i + 2 < count and tokens[i + 2] == "TRF":
                    nodes[-1].local = IDENTITY
                i += 2
                continue
            stack.append(None)
            owner = next((s for s in reversed(stack) if s is not None), -1)
            if owner >= 0 and head in ("SLT", "load", "resetMaterials", "sMat"):
                j = i + 2
                values = []
                while j < count and tokens[j] not in ("(", ")"):
                    values.append(tokens[j])
                    j += 1
                node = nodes[owner]
                if head == "SLT" and len(values) == 16:
                    node.local = tuple(float(v) for v in values)
                elif head == "load" and values:
                    node.mesh = values[0]
                elif values:
                    node.materials = tuple(values)
                i = j
                continue
            i += 2 if head != "(" and head != ")" else 1
            continue
        if token == ")":
            if stack:
                stack.pop()
        i += 1
    return nodes


class Scene:
    """Robots and ball of the latest monitor messages, plus the header values
    (time, play_mode, score_left, ...)."""

    def __init__(self):
        self.nodes = []
        self.robots = {}        # ("left"|"right", unum) -> torso node index
        self.robot_types = {}   # ("left"|"right", unum) -> mesh suffix, e.g. "0"
        self.ball_node = None
        self.header = {}
        self.play_mode_names = []
        self.full_states = 0
        self.out_of_step = False   # an update did not match: a full state is needed

    def process(self, message):
        header, kind, body = split_message(message)
        self._read_header(header)
        if kind == "RSG":
            self._read_full(body)
        elif kind == "RDS":
            self._read_update(body)

    def _read_header(self, text):
        for name, value in HEADER_VALUES.findall(text):
            if name == "play_modes":
                self.play_mode_names = value.split()
                continue
            try:
                self.header[name] = float(value)
            except ValueError:
                self.header[name] = value

    def _read_full(self, text):
        self.nodes = _parse_full(text)
        self.robots = {}
        self.robot_types = {}
        self.ball_node = None
        for index, node in enumerate(self.nodes):
            mesh = node.mesh or ""
            if mesh.startswith("models/soccerball"):
                self.ball_node = self._transform_above(index)
            elif mesh.startswith("models/naobody"):
                side = "left" if "matLeft" in node.materials else "right" if "matRight" in node.materials else None
                numbers = [m[6:] for m in node.materials if m.startswith("matNum") and m[6:].isdigit()]
                mesh_transform = self._transform_above(index)
                torso = self._transform_above(mesh_transform) if mesh_transform is not None else None
                if side and numbers and torso is not None:
                    key = (side, int(numbers[0]))
                    self.robots[key] = torso
                    self.robot_types[key] = mesh[len("models/naobody"):-len(".obj")]
        self.full_states += 1
        self.out_of_step = False

    def _read_update(self, text):
        moved = UPDATE_NODES.findall(text)
        if len(moved) != len(self.nodes):
            self.out_of_step = True
            return
        for node, local in zip(self.nodes, moved):
            if local:
                node.move(local)

    def _transform_above(self, index):
        parent = self.nodes[index].parent
        while parent >= 0 and self.nodes[parent].local is None:
            parent = self.nodes[parent].parent
        return parent if parent >= 0 else None

    def world(self, index):
        matrix = self.nodes[index].local or IDENTITY
        parent = self.nodes[index].parent
        while parent >= 0:
            if self.nodes[parent].local is not None:
                matrix = multiply(self.nodes[parent].local, matrix)
            parent = self.nodes[parent].parent
        return matrix

    def pose(self, side, unum):
        """Torso pose of a robot: Pose, or None when the robot is not on the field."""
        index = self.robots.get((side, unum))
        return None if index is None else Pose(self.world(index))

    def poses(self):
        return {key: Pose(self.world(index)) for key, index in self.robots.items()}

    def ball(self):
        """(x, y, z) of the ball, or None before the first full state."""
        if self.ball_node is None:
            return None
        m = self.world(self.ball_node)
        return (m[12], m[13], m[14])

    def play_mode(self):
        mode = self.header.get("play_mode")
        if mode is None:
            return None
        index = int(mode)
        return self.play_mode_names[index] if index < len(self.play_mode_names) else str(index)

    def game_time(self):
        return self.header.get("time")


class Pose:
    """A robot's torso in the field frame of the left team: x, y, z (m),
    yaw (degrees, 0 = facing +x; the torso's forward axis is its local y)
    and up (z of the torso's up axis: 1 upright, below 0.5 fallen)."""

    __slots__ = ("x", "y", "z", "yaw", "up")

    def __init__(self, m):
        self.x, self.y, self.z = m[12], m[13], m[14]
        self.yaw = math.degrees(math.atan2(m[5], m[4]))
        self.up = m[10]

    @property
    def fallen(self):
        return self.up < 0.5

    def __repr__(self):
        return "(%.3f, %.3f, %.3f, yaw %.1f, up %.2f)" % (self.x, self.y, self.z, self.yaw, self.up)
