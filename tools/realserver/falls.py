"""Why robots fall. Each fall the monitor shows gets its circumstances:

- the robot's type (the body mesh's suffix, 0 to 4);
- what the player was doing: its own line `fall, game time T, while ...`
  (Action/FallReport), the one of that robot nearest in game time to the
  fall within LINE_BEFORE s before to LINE_AFTER s after it, each line used
  once; a fall without one is "unknown";
- the nearest other robot of either team: the smallest distance between
  torso centres, on the ground, in the TOUCH_SECONDS before the fall;
- whether another robot touched it: in one of the monitor's samples of the
  TOUCH_SECONDS before the fall, a collider box of the robot (bodies.py)
  came within TOUCH_GAP of one of the other robot's. The monitor shows
  every second cycle, and bodies in contact press into each other a little:
  the gap takes both in.

Its contact class is the first that holds of: touched, another robot within
NEAR, within AROUND, none near.
"""

import collections
import math
import re

from .bodies import REACH, Box, robot_parts, robots_touch, world

_FALL_LINE = re.compile(r"^fall, game time ([\d.]+), while (.+)$", re.M)
# The player notices a fall once its filtered accelerometer reads lying,
# after the torso passed 60 degrees; lines this far from the fall still
# belong to it (game seconds).
LINE_BEFORE = 1.0
LINE_AFTER = 3.0
TOUCH_SECONDS = 1.0
TOUCH_GAP = 0.03
NEAR = 0.6
AROUND = 1.5
UNKNOWN = "unknown"
CONTACTS = ("touched", "within %.1f m" % NEAR, "within %.1f m" % AROUND, "none near")


def player_falls(output):
    """[(game time, activity)] of the fall lines in a player's output."""
    return [(float(t), activity.strip()) for t, activity in _FALL_LINE.findall(output)]


class SceneHistory:
    """The monitor's samples of the last TOUCH_SECONDS: the local transform
    of every node, kept as the scene held them."""

    def __init__(self):
        self.samples = collections.deque()     # (game time, nodes, robots, locals)
        self.parts = {}                        # id(nodes) -> (nodes, robot parts)

    def add(self, now, scene):
        self.samples.append((now, scene.nodes, scene.robots, [node.local for node in scene.nodes]))
        while self.samples and self.samples[0][0] < now - TOUCH_SECONDS:
            self.samples.popleft()

    def _parts(self, nodes, robots):
        known = self.parts.get(id(nodes))
        if known is None or known[0] is not nodes:
            known = (nodes, robot_parts(nodes, robots))
            self.parts = {id(nodes): known}
        return known[1]

    def surroundings(self, key):
        """(nearest other robot's distance or None, [keys of the robots that
        touched it]) over the samples kept."""
        nearest, touched = None, []
        for _, nodes, robots, locals_ in self.samples:
            if key not in robots:
                continue
            parts = self._parts(nodes, robots)
            torsos = {other: world(nodes, locals_, index) for other, index in robots.items()}
            own = torsos[key]
            boxes = None
            for other, matrix in torsos.items():
                if other == key:
                    continue
                distance = math.hypot(matrix[12] - own[12], matrix[13] - own[13])
                if nearest is None or distance < nearest:
                    nearest = distance
                if distance > REACH or other in touched:
                    continue
                if boxes is None:
                    boxes = [Box(world(nodes, locals_, index), lengths) for index, lengths in parts[key]]
                others = [Box(world(nodes, locals_, index), lengths) for index, lengths in parts[other]]
                if robots_touch(boxes, others, TOUCH_GAP):
                    touched.append(other)
        return nearest, sorted(touched)


def contact(fall):
    if fall.touched_by:
        return CONTACTS[0]
    if fall.nearest is not None and fall.nearest <= NEAR:
        return CONTACTS[1]
    if fall.nearest is not None and fall.nearest <= AROUND:
        return CONTACTS[2]
    return CONTACTS[3]


def activity_row(activity):
    """The table's row of an activity: walks and stops without their step."""
    word = activity.split(" ", 1)[0]
    return word if word in ("walk", "stop") else activity


def pair_activities(falls, lines):
    """Sets each fall's activity from {(side, unum): [(game time, activity)]}."""
    unused = {key: list(found) for key, found in lines.items()}
    for fall in sorted(falls, key=lambda f: f.start):
        candidates = [line for line in unused.get((fall.side, fall.unum), [])
                      if fall.start - LINE_BEFORE <= line[0] <= fall.start + LINE_AFTER]
        if not candidates:
            fall.activity = UNKNOWN
            continue
        line = min(candidates, key=lambda c: abs(c[0] - fall.start))
        unused[(fall.side, fall.unum)].remove(line)
        fall.activity = line[1]


def describe(fall):
    near = "no other robot" if fall.nearest is None else "nearest robot %.2f m" % fall.nearest
    touched = ", touched by " + ", ".join("%s %d" % key for key in fall.touched_by) if fall.touched_by else ""
    return ("fall %s %d (type %s) at %.2f s: while %s; %s%s"
            % (fall.side, fall.unum, fall.robot_type, fall.start, fall.activity, near, touched))


def _counts(falls, row_of):
    rows = collections.OrderedDict()
    for fall in sorted(falls, key=row_of):
        rows.setdefault(row_of(fall), collections.Counter())[contact(fall)] += 1
    return rows


def table(falls):
    """Lines of the falls summed by activity (rows) and contact (columns),
    then by robot type."""
    header = " / ".join(CONTACTS + ("all",))
    lines = []
    for title, row_of in (("activity", lambda f: activity_row(f.activity)),
                          ("robot type", lambda f: "type %s" % f.robot_type)):
        rows = _counts(falls, row_of)
        rows["all"] = collections.Counter(contact(f) for f in falls)
        cells = ["%s %s / %d" % (row, " / ".join(str(counts[c]) for c in CONTACTS), sum(counts.values()))
                 for row, counts in rows.items()]
        lines.append("falls in play-on by %s (%s): %s" % (title, header, "; ".join(cells)))
    return lines


def per_player_minute(count, players, play_on_seconds):
    """`count` falls of `players` robots over `play_on_seconds` per player-minute (0 without play-on)."""
    return count / (players * play_on_seconds / 60.0) if players and play_on_seconds > 0 else 0.0


def rates(falls, players, group_of, name_of, play_on_seconds):
    """Falls per player-minute of play-on of each group of robots: players
    {group: number of robots on the field}, group_of(fall) its group,
    name_of(group) how the line names it."""
    parts = []
    for group in sorted(players):
        count = sum(group_of(f) == group for f in falls)
        rate = per_player_minute(count, players[group], play_on_seconds)
        parts.append("%s %.2f (%d falls, %d players)" % (name_of(group), rate, count, players[group]))
    return "; ".join(parts)


def report(record, outputs, names):
    """Every line of the fall account of a match record: one per fall in
    play-on, the tables and the rates. outputs {(side, unum): player
    output}, names {side: team name}."""
    pair_activities(record.falls, {key: player_falls(text) for key, text in outputs.items()})
    falls = [f for f in record.falls if f.play_on]
    sides = collections.Counter(side for side, _ in record.robots)
    types = collections.Counter(record.robots.values())
    known = sum(f.activity != UNKNOWN for f in falls)
    touched = [f for f in falls if f.touched_by]
    by_opponent = sum(any(side != f.side for side, _ in f.touched_by) for f in touched)
    return ([describe(f) for f in falls] + table(falls)
            + ["falls in play-on touched by teammates only: %d, by an opponent: %d"
               % (len(touched) - by_opponent, by_opponent),
               "falls in play-on with the player's own line: %d of %d" % (known, len(falls)),
               "falls per player-minute of play-on (%.0f s): %s"
               % (record.play_on_seconds, rates(falls, sides, lambda f: f.side,
                                                lambda side: "%s (%s)" % (names.get(side, side), side),
                                                record.play_on_seconds)),
               "falls per player-minute of play-on by robot type: %s"
               % rates(falls, types, lambda f: f.robot_type, lambda t: "type %s" % t, record.play_on_seconds)])
