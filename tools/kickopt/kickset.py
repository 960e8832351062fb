"""The long kick's key-frame set as the optimizer sees it: the rows of the
configuration (/Vorant/KickEngine/LongKick/<set>/: Cycles, Gain and a row
per joint with an angle per frame) flattened into keys such as "lle3.2"
(joint, frame), the searched keys with their ranges, and the set written
back as configuration text."""

import xml.etree.ElementTree as ElementTree

from optimizer import files
from optimizer.space import Space, format_value
from realserver.player import CONFIGURATION

ROOT = "KickEngine/LongKick"
JOINTS = ("lae1", "rae1", "lae2", "rae2", "lae3", "rae3", "lae4", "rae4", "lle1", "rle1",
          "lle2", "rle2", "lle3", "rle3", "lle4", "rle4", "lle5", "rle5", "lle6", "rle6")
ROWS = ("Cycles", "Gain") + JOINTS
# Where the ball lies for the kick: ahead of the foot's front edge and
# inward of its middle, metres ("Ball.0", "Ball.1").
BALL = "Ball"
BALL_RANGES = ((0.0, 0.1), (-0.05, 0.05))

# The server's joint ranges, degrees, of a kick with the left foot.
JOINT_RANGES = {"lae1": (-120, 120), "rae1": (-120, 120), "lae2": (-1, 95), "rae2": (-95, 1),
                "lae3": (-120, 120), "rae3": (-120, 120), "lae4": (-90, -1), "rae4": (1, 90),
                "lle1": (-90, 1), "rle1": (-90, 1), "lle2": (-25, 45), "rle2": (-45, 25),
                "lle3": (-25, 100), "rle3": (-25, 100), "lle4": (-130, 1), "rle4": (-130, 1),
                "lle5": (-45, 75), "rle5": (-45, 75), "lle6": (-45, 25), "rle6": (-25, 45)}
CYCLES_RANGE = (1, 25)
GAIN_RANGE = (3.0, 60.0)
# How far from the start set's angle a searched angle may go, degrees.
ANGLE_SPAN = 45.0

# The searched rows and the frames searched in each, for sets of the
# Default set's nine frames (0 arms up and legs straight, 1 weight onto the
# support leg, 2 lift, 3 back swing, 4 swing, 5 draw in, 6 set down, 7
# weight onto both legs, 8 stand). "kick" searches how the kick is done:
# the kicking leg's swing with its timing, the turn of the hips, the bow of
# the support hip, the arms that balance the swing and where the ball lies;
# the weight shift and the support leg's stance keep the start set's values
# (most changes to them topple the kicker). "recovery" searches how the
# kicker comes back to standing afterwards; "whole" both, and the stance.
# The first frame and the stand posture the kick ends in always keep the
# start set's values.
KICK = (
    ("Cycles", range(2, 6)), ("Gain", range(2, 6)),
    ("lle3", range(2, 6)), ("lle4", range(2, 6)), ("lle5", range(2, 6)),
    ("lle1", range(3, 6)), ("rle1", range(3, 6)), ("lle2", range(3, 6)), ("lle6", range(3, 6)),
    ("rle3", range(3, 6)), ("lae1", range(3, 6)), ("rae1", range(3, 6)), (BALL, (0, 1)),
)
RECOVERY = (
    ("Cycles", range(6, 8)), ("Gain", range(6, 8)),
    ("lle3", (6,)), ("lle4", (6,)), ("lle5", (6,)), ("rle3", range(6, 8)), ("rle4", range(6, 8)),
    ("rle5", range(6, 8)), ("lle2", (6,)), ("rle2", (6,)), ("lle6", (6,)), ("rle6", (6,)),
    ("lae1", range(6, 8)), ("rae1", range(6, 8)),
)
STANCE = (
    ("Cycles", (1,)), ("Gain", (1,)), ("rle4", range(2, 6)), ("rle5", range(2, 6)),
    ("lle2", (1, 2)), ("rle2", range(1, 6)), ("lle6", (1, 2)), ("rle6", range(1, 6)),
)
# "whip" adds to "kick" the support leg's knee and ankle while the kicking
# leg swings: the body's lean adds to the kicking foot's speed, which the
# joints' speed limit caps for the leg alone.
WHIP = KICK + (("rle4", range(3, 6)), ("rle5", range(3, 6)))
SEARCHES = {"kick": KICK, "whip": WHIP, "recovery": RECOVERY, "whole": KICK + STANCE + RECOVERY}


def frames(values):
    return len([k for k in values if k.startswith("Cycles.")])


def searched(start, search="kick"):
    """The Space of SEARCHES[search] from the flat set `start`: an angle
    within ANGLE_SPAN of its start value and inside the joint's range."""
    rows = SEARCHES[search]
    needed = max(max(f) for _, f in rows) + 2
    if frames(start) < needed:
        raise KeyError("the start set has %d frames; the search needs %d" % (frames(start), needed))
    parameters = []
    for row, searched_frames in rows:
        for frame in searched_frames:
            key = "%s.%d" % (row, frame)
            if row == "Cycles":
                parameters.append((key,) + CYCLES_RANGE + (1,))
            elif row == BALL:
                parameters.append((key,) + BALL_RANGES[frame])
            elif row == "Gain":
                parameters.append((key,) + GAIN_RANGE)
            else:
                low, high = JOINT_RANGES[row]
                parameters.append((key, max(low, start[key] - ANGLE_SPAN), min(high, start[key] + ANGLE_SPAN)))
    return Space(parameters)


def _from_element(element, where):
    values = {}
    count = None
    for row in ROWS:
        found = element.find(row)
        if found is None or found.text is None:
            raise KeyError("%s missing in %s" % (row, where))
        numbers = [float(v) for v in found.text.split()]
        if count is None:
            count = len(numbers)
        elif len(numbers) != count:
            raise KeyError("%s of %s holds %d numbers, Cycles %d" % (row, where, len(numbers), count))
        values.update(("%s.%d" % (row, i), v) for i, v in enumerate(numbers))
    ball = element.find(BALL)
    numbers = [] if ball is None or ball.text is None else [float(v) for v in ball.text.split()]
    if len(numbers) != 2:
        raise KeyError("%s of %s does not hold two numbers" % (BALL, where))
    values.update(("%s.%d" % (BALL, i), v) for i, v in enumerate(numbers))
    return values


def read_set(name, configuration=CONFIGURATION):
    """The flat values of set `name` of the configuration file."""
    root = ElementTree.parse(configuration).getroot()
    element = root.find("%s/%s" % (ROOT, name))
    if element is None:
        raise KeyError("/Vorant/%s/%s missing in %s" % (ROOT, name, configuration))
    return _from_element(element, "/Vorant/%s/%s" % (ROOT, name))


def read_set_file(path):
    """The flat values of a set written by set_text (any element name)."""
    return _from_element(ElementTree.parse(path).getroot(), path)


def configured_set(robot_type, configuration=CONFIGURATION):
    """The name of the set the configuration gives robot type `robot_type`."""
    root = ElementTree.parse(configuration).getroot()
    return root.find("%s/Type%d" % (ROOT, robot_type)).text.strip()


def configured_ball(robot_type, configuration=CONFIGURATION):
    """(ahead, inward) of the ball for the set the configuration gives `robot_type`."""
    return ball_place(read_set(configured_set(robot_type, configuration), configuration))


def row_text(values, row):
    count = 2 if row == BALL else frames(values)
    return " ".join(format_value(values["%s.%d" % (row, i)]) for i in range(count))


def ball_place(values):
    """(ahead, inward) of the ball for the set, metres."""
    return values["%s.0" % BALL], values["%s.1" % BALL]


def set_text(values, name, indent="      "):
    """The set as the block of the configuration file."""
    lines = ["%s<%s>" % (indent, name)]
    lines += ["%s  <%s>%s</%s>" % (indent, row, row_text(values, row), row) for row in ROWS + (BALL,)]
    lines.append("%s</%s>" % (indent, name))
    return "\n".join(lines) + "\n"


def settings(values, robot_type):
    """Configuration values that make a player of `robot_type` kick with this
    set: it replaces the rows of the set the type is given."""
    base = "/Vorant/%s/%s/" % (ROOT, configured_set(robot_type))
    return {base + row: row_text(values, row) for row in ROWS + (BALL,)}


def write_set_file(path, values, name, comment=None):
    files.write_set(path, set_text(values, name, indent=""), comment)
