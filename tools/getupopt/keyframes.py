"""A getup set as the optimizer sees it: flat {key: value} with the keys
"Gain", "<Sequence>/Cycles/<frame>", "<Sequence>/Speed/<frame>" and
"<Sequence>/<joint>/<frame>" (frames from 0). The searched keys with their
ranges, and the set written as configuration (/Vorant/Getup/Sets/<name>/).
A search moves a left joint and its right twin together (the rolls and
yaws mirrored), keeping whatever the start set has them differ by: a getup
may lead with one leg."""

import xml.etree.ElementTree as ElementTree

from optimizer import files
from optimizer.space import Space, format_value
from realserver.player import CONFIGURATION

ROOT = "/Vorant/Getup"
SEQUENCES = ("Belly", "Back", "Side")
# The searched sequences, by the side the trial tips the robot onto.
SEARCHED_SEQUENCES = {"belly": "Belly", "back": "Back"}
# Rows of a set in the order of the configuration file: left, right.
JOINTS = ("lae1", "rae1", "lae2", "rae2", "lae3", "rae3", "lae4", "rae4", "lle1", "rle1", "lle2", "rle2",
          "lle3", "rle3", "lle4", "rle4", "lle5", "rle5", "lle6", "rle6")
LEFT = JOINTS[0::2]
ROWS = ("Cycles", "Speed") + JOINTS
# Left joints whose right twin turns the other way (rolls and yaws).
MIRRORED = ("lae2", "lae3", "lae4", "lle2", "lle6")
# The joints a search moves, each frame, with their ranges (degrees): the
# shoulder pitch and the leg pitches, which make the motion; the others
# keep the start set's values.
SEARCHED_JOINTS = (("lae1", -120.0, 120.0), ("lle1", -90.0, 0.0), ("lle3", -25.0, 100.0),
                   ("lle4", -130.0, 0.0), ("lle5", -45.0, 75.0))
LONGEST_FRAME = 40
# Angles a set may hold (the player refuses others), degrees.
MOST_ANGLE = 180.0


def twin(joint):
    """The right twin of a left joint."""
    return "r" + joint[1:]


def frames(values, sequence):
    return sum(1 for key in values if key.startswith(sequence + "/Cycles/"))


def from_rows(gain, tables):
    """Flat set from {sequence: {row: [numbers]}}."""
    values = {"Gain": gain}
    for sequence, table in tables.items():
        for row in ROWS:
            for frame, value in enumerate(table[row]):
                values["%s/%s/%d" % (sequence, row, frame)] = value
    return values


def rows(values, sequence):
    """{row: [numbers]} of a sequence."""
    count = frames(values, sequence)
    return {row: [values["%s/%s/%d" % (sequence, row, f)] for f in range(count)] for row in ROWS}


class CoupledSpace(Space):
    """The searched keys; a searched left joint takes its right twin along."""

    def from_unit(self, point, base):
        values = super().from_unit(point, base)
        for key in self.keys():
            sequence, joint, frame = key.split("/")
            if joint in LEFT:
                sign = -1.0 if joint in MIRRORED else 1.0
                right = "%s/%s/%s" % (sequence, twin(joint), frame)
                moved = base[right] + sign * (values[key] - base[key])
                values[right] = float(format_value(max(-MOST_ANGLE, min(MOST_ANGLE, moved))))
        return values


def _read(element, where):
    gain = element.find("Gain")
    if gain is None or gain.text is None:
        raise KeyError("Gain missing in %s" % where)
    tables = {}
    for sequence in SEQUENCES:
        tables[sequence] = {}
        for row in ROWS:
            found = element.find("%s/%s" % (sequence, row))
            if found is None or found.text is None:
                raise KeyError("%s/%s missing in %s" % (sequence, row, where))
            tables[sequence][row] = [float(v) for v in found.text.split()]
    return from_rows(float(gain.text), tables)


def read_set(name, configuration=CONFIGURATION):
    """The flat set `name` of the configuration file."""
    element = ElementTree.parse(configuration).getroot().find("Getup/Sets/%s" % name)
    if element is None:
        raise KeyError("%s/Sets/%s missing in %s" % (ROOT, name, configuration))
    return _read(element, configuration)


def type_set(robot_type, configuration=CONFIGURATION):
    """The name of the set robot type `robot_type` gets up with."""
    element = ElementTree.parse(configuration).getroot().find("Getup/Types/Type%d" % robot_type)
    if element is None or element.text is None:
        raise KeyError("%s/Types/Type%d missing in %s" % (ROOT, robot_type, configuration))
    return element.text.strip()


def read_set_file(path):
    """(flat set, its name) of a file written by write_set_file."""
    root = ElementTree.parse(path).getroot()
    return _read(root, path), root.tag


def set_text(values, name, indent="      "):
    """The set as the block of the configuration file: a column per frame."""
    lines = ["%s<%s>" % (indent, name), "%s  <Gain>%s</Gain>" % (indent, format_value(values["Gain"]))]
    for sequence in SEQUENCES:
        table = rows(values, sequence)
        lines.append("%s  <%s>" % (indent, sequence))
        for row in ROWS:
            cells = " ".join("%5s" % format_value(v) for v in table[row])
            lines.append("%s    <%s>%s</%s>" % (indent, row, cells, row))
        lines.append("%s  </%s>" % (indent, sequence))
    lines.append("%s</%s>" % (indent, name))
    return "\n".join(lines) + "\n"


def settings(values, name, robot_type):
    """Configuration values that make robot type `robot_type` get up with
    this set, written over the configuration's set `name`."""
    out = {"%s/Types/Type%d" % (ROOT, robot_type): name, "%s/Sets/%s/Gain" % (ROOT, name): format_value(values["Gain"])}
    for sequence in SEQUENCES:
        for row, numbers in rows(values, sequence).items():
            out["%s/Sets/%s/%s/%s" % (ROOT, name, sequence, row)] = " ".join(format_value(v) for v in numbers)
    return out


def searched(values, sides, joints=True):
    """The searched parameters of a set's sequences for `sides`: each
    frame's duration and, with `joints`, the targets of SEARCHED_JOINTS."""
    parameters = []
    for side in sides:
        sequence = SEARCHED_SEQUENCES[side]
        for frame in range(frames(values, sequence)):
            parameters.append(("%s/Cycles/%d" % (sequence, frame), 1, LONGEST_FRAME, 1))
            if joints:
                parameters += [("%s/%s/%d" % (sequence, joint, frame), low, high)
                               for joint, low, high in SEARCHED_JOINTS]
    return CoupledSpace(parameters)


def write_set_file(path, values, name, comment=None):
    files.write_set(path, set_text(values, name, indent=""), comment)
