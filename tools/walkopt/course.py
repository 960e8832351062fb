"""The course a candidate gait walks and its score from the true poses.
From standing: forward, a curve each way, a stop from full speed, sideways
to the right, turning on the spot, a stop. Every request is the largest the
behaviour makes: 0.1 m per step forward, 0.05 m per step sideways, 6 degrees
per step of turn while walking forward and 10 on the spot."""

FORWARD = 0.1
LATERAL = 0.05
ROTATION = 10.0
CURVE_ROTATION = 6.0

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


class Course:
    def __init__(self, forward, curve, sideways, turning, stop, stand=1.0):
        """Seconds of each leg (`curve` each way, `stop` each stop)."""
        self.seconds_of = {"stand": stand, "forward": forward, "curve": curve, "sideways": sideways,
                           "turning": turning, "stop": stop}
        self.legs = (("stand", stand, "stand"),
                     ("forward", forward, "%g 0 0" % FORWARD),
                     ("curve left", curve, "%g 0 %g" % (FORWARD, CURVE_ROTATION)),
                     ("curve right", curve, "%g 0 %g" % (FORWARD, -CURVE_ROTATION)),
                     ("stop", stop, "stop"),
                     ("sideways", sideways, "0 %g 0" % LATERAL),
                     ("turning", turning, "0 0 %g" % ROTATION),
                     ("stop", stop, "stop"))

    def text(self):
        """The course as /Vorant/WalkTest/Course."""
        return "; ".join("%g %s" % (seconds, leg) for _, seconds, leg in self.legs)

    def seconds(self):
        return sum(seconds for _, seconds, _ in self.legs)

    def windows(self):
        """[(leg, begin, end)] of game time each leg is judged over: its
        later part, once the request has settled from the previous leg."""
        out = []
        begin = 0.0
        for name, seconds, _ in self.legs:
            out.append((name, begin + min(2.0, 0.4 * seconds), begin + seconds))
            begin += seconds
        return out

    def as_dict(self):
        return dict(self.seconds_of)

    @classmethod
    def from_dict(cls, legs):
        return cls(**legs)


FULL = Course(forward=8.0, curve=3.0, sideways=8.0, turning=5.0, stop=2.0)
SHORT = Course(forward=3.0, curve=1.0, sideways=2.0, turning=2.0, stop=1.0, stand=0.5)


def judge(course, track):
    """Figures of one run: forward and sideways speed (m/s, sideways to the
    right), turn rate (deg/s), heading deviation and sideways drift while
    walking forward, game time of a fall (None), and the score."""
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
    figures["score"] = score(course, figures)
    return figures


def score(course, figures):
    def part(value, target):
        return max(-0.5, min(CAP, value / target))

    total = (part(figures["forward"], TARGET_FORWARD) + part(figures["sideways"], TARGET_SIDEWAYS)
             + part(figures["turn"], TARGET_TURN))
    total -= HEADING_PENALTY * max(0.0, figures["heading"] - TARGET_HEADING)
    if figures["fall"] is not None:
        # Falling later is better than falling early.
        total += min(figures["fall"] / course.seconds(), 1.0) - FALL_PENALTY
    return total


def summary(figures):
    fall = "no fall" if figures["fall"] is None else "fell at %.1f s" % figures["fall"]
    return ("forward %.3f m/s, sideways %.3f m/s, turn %.1f deg/s, heading %.1f deg, drift %.2f m, %s"
            % (figures["forward"], figures["sideways"], figures["turn"], figures["heading"], figures["drift"],
               fall))
