"""The walk test in play-on with each robot type's gait set, judged by the
true poses: for robot types 0, 2 and 4, the course of abrupt changes and
random requests (none of which the optimizer walked), forward at the
largest step the behaviour asks for, sideways, turning on the spot, and
standing, walking at full speed and stopping. Each kind states how many of
its runs must succeed; a fall fails a run. The runs go side by side, each
against its own sync server."""

from realserver.case import RealServerCase
from realserver.walk import RunError, run_walks
from walkopt import gait, targets

TYPES = (0, 2, 4)
WORKERS = 2

# Runs of each kind per robot type, and how many must succeed. The target
# for the changes is all ten; about one course in thirty still topples a
# robot (7 of 240 runs of types 0, 2 and 4 with their sets), so
# two falls in ten are let pass for the case to hold in every run of the
# test command. Forward, one run of three may swing past the heading bound
# or trip (types 0 and 4 fell in 1 and 2 of 160 runs, type 2 in none).
RUNS = {"changes": (10, 8), "forward": (3, 2), "sideways": (1, 1), "turning": (1, 1), "start-stop": (1, 1)}

# What the walk must reach (m/s, deg/s); headings within degrees, drift
# sideways per 10 m forward.
FORWARD_SPEED = 0.7
SIDEWAYS_SPEED = 0.2
TURN_RATE = 60.0
# Forward, the largest heading away from the first per robot type (the sway
# of the steps included): of 160 runs type 2 swung at most 3.5 degrees,
# types 0 and 4 with the same hold up to 12.5 and 9.2 (a stronger hold
# swung less but toppled them in about one run of twelve).
HEADING = {0: 15.0, 2: 5.0, 4: 12.0}
# Sideways the hold keeps the heading less well than forward: 13 to 30
# degrees over 30 s have been measured, against more than 200 without it.
SIDEWAYS_HEADING = 45.0
# (type 2 drifted 0.28 to 0.51 m per 10 m in 160 runs, types 0 and 4 less.)
DRIFT_PER_10_M = 0.6
# Still standing at the end of a stop: speed below this, m/s.
AT_REST = 0.05


def succeeded(kind, robot_type, figures):
    """Whether one judged run reached what its kind asks for."""
    if isinstance(figures, RunError) or figures["fall"] is not None or "seconds" not in figures:
        return False
    if kind == "forward":
        return (figures["speed"] >= FORWARD_SPEED and figures["heading"] <= HEADING[robot_type]
                and abs(figures["drift"]) * 10.0 / figures["distance"] < DRIFT_PER_10_M)
    if kind == "sideways":
        return figures["speed"] >= SIDEWAYS_SPEED and figures["heading"] <= SIDEWAYS_HEADING
    if kind == "turning":
        return figures["turn"] >= TURN_RATE
    if kind == "start-stop":
        return figures["speed"] > 0.5 * FORWARD_SPEED and figures["rest"] is not None and figures["rest"] < AT_REST
    return True


class Walk(RealServerCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        plan = [(robot_type, kind, number) for robot_type in TYPES for kind, (runs, _) in RUNS.items()
                for number in range(runs)]
        sets = {t: gait.read_set(gait.type_set_name(t)) for t in TYPES}
        outcomes = run_walks(cls.location, [targets.run_settings(kind, gait.settings(sets[t], t), number)
                                            for t, kind, number in plan], WORKERS)
        cls.results = {}
        for (robot_type, kind, _), outcome in zip(plan, outcomes):
            judged = outcome if isinstance(outcome, RunError) else targets.judge(kind, outcome.track)
            cls.results.setdefault((robot_type, kind), []).append(judged)

    def judge(self, kind):
        runs, needed = RUNS[kind]
        failures = []
        for robot_type in TYPES:
            results = self.results[(robot_type, kind)]
            for number, figures in enumerate(results, 1):
                text = ("not judged: %s" % figures if isinstance(figures, RunError)
                        else targets.describe(kind, figures))
                self.figure("type %d %s run %d: %s" % (robot_type, kind, number, text))
            good = sum(1 for figures in results if succeeded(kind, robot_type, figures))
            self.figure("type %d %s: %d of %d runs succeeded (%d needed)" % (robot_type, kind, good, runs, needed))
            if good < needed:
                failures.append("type %d: %d of %d" % (robot_type, good, runs))
        self.assertFalse(failures, "%s runs succeeded: %s; %d of %d needed" % (kind, ", ".join(failures), needed,
                                                                               runs))

    def test_abrupt_and_random_changes_of_request_without_a_fall(self):
        self.judge("changes")

    def test_forward_at_a_tenth_of_a_metre_per_step_holding_the_heading(self):
        self.judge("forward")

    def test_sideways(self):
        self.judge("sideways")

    def test_turning_on_the_spot(self):
        self.judge("turning")

    def test_standing_full_speed_and_stopping(self):
        self.judge("start-stop")
