"""The gait set as the optimizer sees it: the searched parameters with their
ranges, mapped to the unit cube CMA-ES works in, and the set written as
configuration (values under /Vorant/WalkingEngine/<set>/)."""

import xml.etree.ElementTree as ElementTree

from optimizer import files
from optimizer.space import Space, format_value
from realserver.player import CONFIGURATION

ROOT = "/Vorant/WalkingEngine"
DEFAULT_SET = "Default"
# Keys of the Default set that are read per role (the step period and gain).
PER_ROLE = ("Tc", "WalkingSlowGain")
ROLE = "OtherPlayer"
CYCLE = 0.02

# Every key of a gait set, in the order of the configuration file.
KEYS = ("Tc", "WalkingSlowGain", "DoubleSupportRatio", "HighestAnkleRatio", "HipStartRatio", "HipEndRatio",
        "HipHeight", "AnkleLift", "TorsoPitch", "FootOffset", "ForwardScale", "LateralScale", "TurnScale",
        "TurnSpread", "HeadingGain", "HeadingLimit", "StopStep", "MaxForward", "MaxBackward", "MaxLateral",
        "MaxTurn", "ForwardChange", "LateralChange", "TurnChange", "AnklePitchGain", "AnkleRollGain",
        "HipRollGain", "StepPitchGain", "StepRollGain", "GuardTilt", "GuardHipHeight", "GuardLean", "SoleEdge")

# The searched keys and their ranges. Every point of these ranges is a valid
# set: the swing ankle is highest well after the double support ends.
SEARCHED = Space((
    # The walking engine times a step in whole cycles: Tc is searched in whole cycles too.
    ("Tc", 0.08, 0.24, CYCLE),
    ("WalkingSlowGain", 0.03, 0.12),
    ("DoubleSupportRatio", 0.1, 0.35),
    ("HighestAnkleRatio", 0.45, 0.7),
    ("HipStartRatio", 0.2, 0.8),
    ("HipEndRatio", 0.1, 0.7),
    ("HipHeight", 0.17, 0.25),
    ("AnkleLift", 0.055, 0.11),
    ("TorsoPitch", -25.0, 5.0),
    ("FootOffset", 0.03, 0.08),
    ("ForwardScale", 0.8, 2.0),
    ("LateralScale", 0.8, 2.0),
    ("TurnScale", 0.8, 3.0),
    ("HeadingGain", 0.2, 1.5),
    # The turn a step may take beside a full step, and the sideways step
    # beside a full turn; forward and backwards keep the behaviour's 0.1.
    ("MaxTurn", 6.0, 24.0),
    ("MaxLateral", 0.03, 0.1),
    ("ForwardChange", 0.002, 0.05),
    ("LateralChange", 0.002, 0.05),
    ("TurnChange", 0.5, 12.0),
    # Balance feedback of either sign: which way helps is for the search to find.
    ("AnklePitchGain", -0.15, 0.15),
    ("AnkleRollGain", -0.15, 0.15),
    ("HipRollGain", -0.15, 0.15),
    ("StepPitchGain", -0.01, 0.01),
    ("StepRollGain", -0.01, 0.01),
    ("GuardTilt", 20.0, 60.0),
    ("GuardHipHeight", 0.15, 0.23),
))


def read_set(name, configuration=CONFIGURATION):
    """{key: value} of a gait set of the configuration file; a set with a
    Base is that set with the values it lists itself."""
    root = ElementTree.parse(configuration).getroot()
    return _set_values(root, name, configuration, [])


def _set_values(root, name, configuration, below):
    if name in below:
        raise KeyError("%s/%s: gait sets built on each other in a circle (%s)"
                       % (ROOT, name, " -> ".join(below + [name])))
    base = root.find("WalkingEngine/%s/Base" % name)
    values = _set_values(root, base.text.strip(), configuration, below + [name]) if base is not None else {}
    for key in KEYS:
        folder = ROLE if name == DEFAULT_SET and key in PER_ROLE else name
        element = root.find("WalkingEngine/%s/%s" % (folder, key))
        if element is not None and element.text is not None:
            values[key] = float(element.text)
        elif base is None:
            raise KeyError("%s/%s/%s missing in %s" % (ROOT, folder, key, configuration))
    return values


def type_set_name(robot_type, configuration=CONFIGURATION):
    """The name of the set the configuration gives robots of `robot_type`."""
    root = ElementTree.parse(configuration).getroot()
    element = root.find("WalkingEngine/GaitSet/Type%d" % robot_type)
    if element is None or not element.text:
        raise KeyError("%s/GaitSet/Type%d missing in %s" % (ROOT, robot_type, configuration))
    return element.text.strip()


def read_set_file(path):
    """{key: value} of a set written by set_text (any element name)."""
    root = ElementTree.parse(path).getroot()
    values = {}
    for key in KEYS:
        element = root.find(key)
        if element is None or element.text is None:
            raise KeyError("%s missing in %s" % (key, path))
        values[key] = float(element.text)
    return values


def set_text(values, name="Optimized", indent="    "):
    """The set as the block of the configuration file."""
    lines = ["%s<%s>" % (indent, name)]
    lines += ["%s  <%s>%s</%s>" % (indent, key, format_value(values[key]), key) for key in KEYS]
    lines.append("%s</%s>" % (indent, name))
    return "\n".join(lines) + "\n"


def settings(values, robot_type, name="Optimized"):
    """Configuration values that make a player of uniform number 2 a robot
    of `robot_type` walking with this set (written over the set `name`)."""
    out = {"/Vorant/RobotTypes/Player2": robot_type, "%s/GaitSet/Type%d" % (ROOT, robot_type): name}
    out.update({"%s/%s/%s" % (ROOT, name, key): format_value(values[key]) for key in KEYS})
    return out


def write_set_file(path, values, comment=None):
    files.write_set(path, set_text(values, indent=""), comment)
