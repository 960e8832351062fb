"""The walk test in play-on with the configuration's gait set, judged by the
true poses: five runs forward at the largest step the behaviour asks for,
sideways, turning on the spot, and standing, walking at full speed and
stopping. The runs go side by side, each against its own sync server."""

from realserver.case import RealServerCase
from realserver.walk import RunError, run_walks
from walkopt import targets

FORWARD_RUNS = 5
WORKERS = 4

# What the walk must reach (m/s, deg/s); headings within degrees, drift
# sideways per 10 m forward.
FORWARD_SPEED = 0.7
SIDEWAYS_SPEED = 0.2
TURN_RATE = 60.0
HEADING = 5.0
# Sideways the hold keeps the heading less well than forward: 13 to 30
# degrees over 30 s have been measured, against more than 200 without it.
SIDEWAYS_HEADING = 45.0
DRIFT_PER_10_M = 0.5
# Still standing at the end of a stop: speed below this, m/s.
AT_REST = 0.05


class Walk(RealServerCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        kinds = ["forward"] * FORWARD_RUNS + ["sideways", "turning", "start-stop"]
        outcomes = run_walks(cls.location, [targets.run_settings(kind) for kind in kinds], WORKERS)
        cls.results = {}
        for kind, outcome in zip(kinds, outcomes):
            judged = outcome if isinstance(outcome, RunError) else targets.judge(kind, outcome.track)
            cls.results.setdefault(kind, []).append(judged)

    def judged(self, kind):
        runs = self.results[kind]
        for number, figures in enumerate(runs, 1):
            if isinstance(figures, RunError):
                self.fail("%s run %d: %s" % (kind, number, figures))
            self.figure("%s run %d: %s" % (kind, number, targets.describe(kind, figures)))
        for number, figures in enumerate(runs, 1):
            self.assertIsNone(figures["fall"], "%s run %d fell" % (kind, number))
        return runs

    def test_forward_at_a_tenth_of_a_metre_per_step_holding_the_heading(self):
        for number, figures in enumerate(self.judged("forward"), 1):
            self.assertGreaterEqual(figures["speed"], FORWARD_SPEED, "run %d" % number)
            self.assertLessEqual(figures["heading"], HEADING, "run %d" % number)
            self.assertLess(abs(figures["drift"]) * 10.0 / figures["distance"], DRIFT_PER_10_M, "run %d" % number)

    def test_sideways(self):
        (figures,) = self.judged("sideways")
        self.assertGreaterEqual(figures["speed"], SIDEWAYS_SPEED)
        self.assertLessEqual(figures["heading"], SIDEWAYS_HEADING)

    def test_turning_on_the_spot(self):
        (figures,) = self.judged("turning")
        self.assertGreaterEqual(figures["turn"], TURN_RATE)

    def test_standing_full_speed_and_stopping(self):
        (figures,) = self.judged("start-stop")
        self.assertGreater(figures["speed"], 0.5 * FORWARD_SPEED)
        self.assertLess(figures["rest"], AT_REST)
