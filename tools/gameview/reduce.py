"""A game log reduced to what a viewer shows: per sample the game time, play
mode, score, every robot's side, number, position, heading and whether it
lies, and the ball; plus the goals and falls for a timeline.

The log is read one message at a time through the monitor's scene reader,
so a whole game (over a gigabyte) never sits in memory; what is kept are
compact arrays: positions in centimetres, headings in tenths of a degree.
A sample is the last monitor message of its game time (before kick-off the
clock stands while the robots beam in: the sample at 0 shows them placed).
"""

import array

from realserver.scene import Scene

PRESENT = 1
FALLEN = 2
# a robot the log has not shown yet, or no longer shows
ABSENT = -32768
FIELD_KEYS = ("FieldLength", "FieldWidth", "GoalWidth", "GoalDepth")


def centimetres(value):
    return max(-32767, min(32767, int(round(value * 100.0))))


class Reduction:
    def __init__(self):
        self.times = array.array("i")       # game time of each sample, ms
        self.modes = array.array("B")       # index into play_modes
        self.scores = array.array("B")      # left, right per sample
        self.ball = array.array("h")        # x, y per sample, cm
        self.robots = []                    # (side, unum) of each robot slot, in order of appearance
        self.poses = []                     # per slot: x, y (cm), heading (0.1 deg) per sample
        self.flags = []                     # per slot: PRESENT | FALLEN per sample
        self.play_modes = []
        self.teams = ["", ""]
        self.field = {}
        self.goals = []                     # (time ms, "left"|"right")
        self.falls = []                     # (time ms, slot)
        self._slots = {}

    def __len__(self):
        return len(self.times)

    def add(self, scene):
        """Takes the scene after one monitor message."""
        now, ball = scene.game_time(), scene.ball()
        if now is None or ball is None:
            return
        self._read_header(scene)
        poses = scene.poses()
        for key in sorted(poses):
            if key not in self._slots:
                self._new_slot(key)
        millis = int(round(now * 1000.0))
        if self.times and millis <= self.times[-1]:
            self._drop_last()
        mode = scene.play_mode()
        if mode not in self.play_modes:
            self.play_modes.append(mode)
        score = (int(scene.header.get("score_left", 0)), int(scene.header.get("score_right", 0)))
        previous = (self.scores[-2], self.scores[-1]) if self.times else (0, 0)
        for side, before, after in zip(("left", "right"), previous, score):
            if after > before:
                self.goals.append((millis, side))
        self.times.append(millis)
        self.modes.append(self.play_modes.index(mode))
        self.scores.extend(min(255, s) for s in score)
        self.ball.extend((centimetres(ball[0]), centimetres(ball[1])))
        for slot, key in enumerate(self.robots):
            pose = poses.get(key)
            flags = self.flags[slot]
            if pose is None:
                self.poses[slot].extend((ABSENT, ABSENT, 0))
                flags.append(0)
                continue
            heading = int(round(pose.yaw * 10.0))
            self.poses[slot].extend((centimetres(pose.x), centimetres(pose.y), heading))
            if pose.fallen and len(flags) > 0 and flags[-1] == PRESENT:
                self.falls.append((millis, slot))
            flags.append(PRESENT | (FALLEN if pose.fallen else 0))

    def _read_header(self, scene):
        for index, name in enumerate(("team_left", "team_right")):
            if scene.header.get(name):
                self.teams[index] = str(scene.header[name])
        for key in FIELD_KEYS:
            if key in scene.header:
                self.field[key] = scene.header[key]

    def _new_slot(self, key):
        self._slots[key] = len(self.robots)
        self.robots.append(key)
        self.poses.append(array.array("h", (ABSENT, ABSENT, 0) * len(self.times)))
        self.flags.append(array.array("B", bytes(len(self.times))))

    def _drop_last(self):
        """The sample of a game time seen again: the newer message replaces it."""
        millis = self.times.pop()
        self.modes.pop()
        del self.scores[-2:]
        del self.ball[-2:]
        for poses, flags in zip(self.poses, self.flags):
            del poses[-3:]
            flags.pop()
        self.goals = [g for g in self.goals if g[0] != millis]
        self.falls = [f for f in self.falls if f[0] != millis]

    def sample(self, index):
        """One sample as the page's state tells it (metres, degrees; robots
        by side and number)."""
        robots = []
        for slot, (side, unum) in sorted(enumerate(self.robots), key=lambda item: item[1]):
            flags = self.flags[slot][index]
            if flags & PRESENT:
                x, y, heading = self.poses[slot][3 * index:3 * index + 3]
                robots.append({"side": side, "unum": unum, "x": x / 100.0, "y": y / 100.0,
                               "heading": heading / 10.0, "fallen": bool(flags & FALLEN)})
        return {"time": self.times[index] / 1000.0, "playMode": self.play_modes[self.modes[index]],
                "score": [self.scores[2 * index], self.scores[2 * index + 1]], "teams": list(self.teams),
                "robots": robots, "ball": {"x": self.ball[2 * index] / 100.0, "y": self.ball[2 * index + 1] / 100.0}}


def reduce_log(messages):
    """The Reduction of a sequence of monitor messages."""
    scene = Scene()
    reduction = Reduction()
    for message in messages:
        scene.process(message)
        reduction.add(scene)
    return reduction
