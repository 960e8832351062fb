"""The course a candidate gait walks and its score from the true poses.
From standing: full speed forward, then at once sideways, backwards,
forward while turning, turning on the spot, forward and a stop from full
speed; then random requests, each held 1 to 3 s, and a last stop. Every
request lies within what the behaviour asks for: 0.1 m per step forward or
backwards, 0.05 m per step sideways, 12 degrees per step of turn."""

import random

FORWARD = 0.1
LATERAL = 0.05
ROTATION = 10.0
CURVE_ROTATION = 6.0
LARGEST_ROTATION = 12.0

# What the walk should reach; a figure counts up to CAP times its target.
TARGET_FORWARD = 0.7      # m/s
TARGET_SIDEWAYS = 0.2     # m/s
TARGET_TURN = 60.0        # degrees per second
TARGET_HEADING = 5.0      # degrees off while walking forward
CAP = 1.2
FALL_PENALTY = 3.0        # a fall costs more than any figure gains
HEADING_PENALTY = 0.05    # per degree beyond TARGET_HEADING

# Legs judged by a figure; the others count only by not falling.
JUDGED = ("forward", "sideways", "turning")


def random_legs(seed, count):
    """`count` legs of random requests, each held 1 to 3 s: mostly at the
    edges of what the behaviour asks for, now and then a stop or a stand."""
    draw = random.Random(seed)

    def component(largest):
        return draw.choice((-largest, 0.0, largest, largest, draw.uniform(-largest, largest)))

    legs = []
    for _ in range(count):
        seconds = round(draw.uniform(1.0, 3.0), 1)
        kind = draw.random()
        if kind < 0.08:
            legs.append(("random", seconds, "stop"))
        elif kind < 0.12:
            legs.append(("random", seconds, "stand"))
        else:
            legs.append(("random", seconds, "%.3f %.3f %.1f" % (component(FORWARD), component(LATERAL),
                                                                component(LARGEST_ROTATION))))
    return legs


class Course:
    def __init__(self, forward, sideways, turning, stop, stand=1.0, change=2.0, random_count=0, random_seed=1):
        """Seconds of each judged leg, of each stop, of the first stand and
        of each abrupt change between them; `random_count` random legs
        follow (drawn from `random_seed` plus the generation)."""
        self.seconds_of = {"forward": forward, "sideways": sideways, "turning": turning, "stop": stop,
                           "stand": stand, "change": change, "random_count": random_count,
                           "random_seed": random_seed}
        self.base = (("stand", stand, "stand"),
                     ("forward", forward, "%g 0 0" % FORWARD),
                     ("sideways", sideways, "0 %g 0" % LATERAL),
                     ("backwards", change, "%g 0 0" % -FORWARD),
                     ("curve", change, "%g 0 %g" % (FORWARD, CURVE_ROTATION)),
                     ("turning", turning, "0 0 %g" % ROTATION),
                     ("full speed", change, "%g 0 0" % FORWARD),
                     ("stop", stop, "stop"))

    def for_generation(self, generation):
        """The legs walked in `generation`: the fixed ones, the random ones
        of that generation and a last stop."""
        count = self.seconds_of["random_count"]
        if not count:
            return self.base
        extra = random_legs(self.seconds_of["random_seed"] + generation, count)
        return self.base + tuple(extra) + (("stop", self.seconds_of["stop"], "stop"),)

    @staticmethod
    def text(legs):
        """Legs as /Vorant/WalkTest/Course."""
        return "; ".join("%g %s" % (seconds, leg) for _, seconds, leg in legs)

    @staticmethod
    def seconds(legs):
        return sum(seconds for _, seconds, _ in legs)

    def windows(self):
        """[(leg, begin, end)] of game time each judged leg is judged over:
        its later part, once the request has settled from the previous leg."""
        out = []
        begin = 0.0
        for name, seconds, _ in self.base:
            out.append((name, begin + min(2.0, 0.4 * seconds), begin + seconds))
            begin += seconds
        return out

    def as_dict(self):
        return dict(self.seconds_of)

    @classmethod
    def from_dict(cls, legs):
        return cls(**legs)


FULL = Course(forward=6.0, sideways=5.0, turning=4.0, stop=2.0, random_count=8)
SHORT = Course(forward=3.0, sideways=2.0, turning=2.0, stop=1.0, stand=0.5, change=1.0, random_count=3)


def judge(course, legs, track):
    """Figures of one run of `legs`: forward and sideways speed (m/s,
    sideways to the right), turn rate (deg/s), heading deviation and
    sideways drift while walking forward, game time of a fall (None), and
    the score."""
    fall = track.first_fall()
    start = track.samples[0][0] if track.samples else 0.0
    figures = {"forward": 0.0, "sideways": 0.0, "turn": 0.0, "heading": 0.0, "drift": 0.0,
               "fall": None if fall is None else round(fall - start, 2)}
    for name, begin, end in course.windows():
        if fall is not None and fall - start <= end:
            break
        if name not in JUDGED:
            continue
        part = track.window(begin, end)
        if part.duration() <= 0.5 * (end - begin):
            break
        forward, sideways, turn = part.speed()
        if name == "forward":
            figures["forward"] = forward
            figures["heading"] = part.heading_deviation()
            figures["drift"] = part.displacement()[1]
        elif name == "sideways":
            figures["sideways"] = -sideways
        elif name == "turning":
            figures["turn"] = turn
    figures["score"] = score(Course.seconds(legs), figures)
    return figures


def score(seconds, figures):
    def part(value, target):
        return max(-0.5, min(CAP, value / target))

    total = (part(figures["forward"], TARGET_FORWARD) + part(figures["sideways"], TARGET_SIDEWAYS)
             + part(figures["turn"], TARGET_TURN))
    total -= HEADING_PENALTY * max(0.0, figures["heading"] - TARGET_HEADING)
    if figures["fall"] is not None:
        # Falling later is better than falling early.
        total += min(figures["fall"] / seconds, 1.0) - FALL_PENALTY
    return total


def summary(figures):
    fall = "no fall" if figures["fall"] is None else "fell at %.1f s" % figures["fall"]
    return ("forward %.3f m/s, sideways %.3f m/s, turn %.1f deg/s, heading %.1f deg, drift %.2f m, %s"
            % (figures["forward"], figures["sideways"], figures["turn"], figures["heading"], figures["drift"],
               fall))
