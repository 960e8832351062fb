"""The kick engines in play-on, each kick by its own player against its own
sync server, two at a time: the ball is put in front of the kicking foot
(where the true scene shows the foot) as play-on begins, the motion test
stands 2 s and kicks once. Judged by where the ball comes to rest and
whether the kicker stays up; every kind must succeed in k of its N runs
(a fall counts against it, there are no second tries)."""

from kickopt import kickset, score, trial
from realserver.case import RealServerCase
from realserver.session import RunError

WORKERS = 2

# The long kick (kick types 4 and 5) with each foot, per robot type:
# LONG_KICK_RUNS_PER_FOOT runs with each foot, the ball where the type's
# set wants it, and every one of them must reach the type's
# LONG_KICK_LEAST metres along the aimed direction within
# score.LARGEST_DIRECTION degrees of it without a fall (a fall counts
# against it). The target, score.LEAST_ALONG metres, is not reached: how
# many runs reach it is reported as a figure. The bounds are what the
# adopted sets reach in 20 of 20 runs (10 with each foot, tools/kickopt
# measure), less a margin; a sync server repeats a kick with the ball
# placed exactly almost to the centimetre, so the runs here guard against
# a set or an engine that no longer kicks as it did.
LONG_KICK_TYPES = (0, 1, 2, 3, 4)
LONG_KICK_RUNS_PER_FOOT = 2
LONG_KICK_SUCCESSES = 2 * LONG_KICK_RUNS_PER_FOOT
LONG_KICK_LEAST = {0: 6.3, 1: 6.4, 2: 5.6, 3: 6.6, 4: 5.9}

# The specified kicks, with the robot type the scene table gives uniform
# number 2: (name, kind, kick engine, runs, least metres the ball moves,
# successes needed). Passes are meant to be gentler than kicks.
# Degrees off the robot's heading a specified kick may go: they are not
# accurate (the quick pass goes nearly 30 degrees off), but a ball sent
# sideways is a fault.
SPECIFIED_DIRECTION = 35.0
SPECIFIED_TYPE = 2
SPECIFIED = (
    ("dynamic kick, left foot", "left", 2, 3, 2.0, 2),
    ("dynamic kick, right foot", "right", 2, 3, 2.0, 3),
    ("pass", "pass", 2, 2, 1.0, 2),
    ("quick pass", "quick-pass", 2, 2, 1.0, 2),
    ("fixed kick (left foot)", "left", 1, 2, 1.0, 2),
)


def long_kick_plan():
    """[(name, (kind, engine, robot type, ball place))]: the ball where the type's set wants it."""
    return [("long kick, robot type %d, %s foot" % (robot_type, foot),
             (kind, 2, robot_type, kickset.configured_ball(robot_type)))
            for robot_type in LONG_KICK_TYPES for kind, foot in (("long-left", "left"), ("long-right", "right"))
            for _ in range(LONG_KICK_RUNS_PER_FOOT)]


def specified_plan():
    return [(name, (kind, engine, SPECIFIED_TYPE, (trial.BALL_GAP, 0.0)))
            for name, kind, engine, runs, _, _ in SPECIFIED for _ in range(runs)]


class Kick(RealServerCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        plan = long_kick_plan() + specified_plan()
        runs = [(trial.kick_settings(kind, robot_type, engine=engine), trial.KICK_TYPES[kind][1], ball)
                for _, (kind, engine, robot_type, ball) in plan]
        cls.results = {}
        for (name, _), outcome in zip(plan, trial.run_kicks(cls.location, runs, WORKERS)):
            cls.results.setdefault(name, []).append(outcome if isinstance(outcome, RunError) else outcome.as_dict())

    def kicks(self, name):
        """The judged runs of `name`, each reported as a figure; a run that
        could not be judged fails the case."""
        runs = self.results[name]
        for number, figures in enumerate(runs, 1):
            if isinstance(figures, RunError):
                self.fail("%s run %d: %s" % (name, number, figures))
            self.figure("%s run %d: ball %.2f m along the aim (%.2f m in all), %+.1f deg off the robot's heading "
                        "(positive to its left), up to %.2f m, launched at %.1f m/s %+.0f deg up%s"
                        % (name, number, figures["along"], figures["distance"], figures["direction"],
                           figures["height"], figures["launch"], figures["elevation"], "" if figures["fell"] is None
                           else ", the robot fell %.1f s into the kick" % figures["fell"]))
        return runs

    def test_long_kick_with_either_foot_for_each_robot_type(self):
        short = []
        for robot_type in LONG_KICK_TYPES:
            runs = [figures for name in self.results if name.startswith("long kick, robot type %d," % robot_type)
                    for figures in self.kicks(name)]
            reached = sum(1 for figures in runs if score.reaches_target(figures))
            self.figure("long kick, robot type %d: %d of %d reach the target of %g m along the aim within %g deg "
                        "without a fall" % (robot_type, reached, len(runs), score.LEAST_ALONG,
                                            score.LARGEST_DIRECTION))
            least = LONG_KICK_LEAST[robot_type]
            good = sum(1 for figures in runs if figures["fell"] is None and figures["along"] >= least
                       and abs(figures["direction"]) <= score.LARGEST_DIRECTION)
            self.figure("long kick, robot type %d: %d of %d reach its bound of %g m along the aim within %g deg "
                        "without a fall (%d must)" % (robot_type, good, len(runs), least, score.LARGEST_DIRECTION,
                                                      LONG_KICK_SUCCESSES))
            if good < LONG_KICK_SUCCESSES:
                short.append("robot type %d: %d of %d reach %g m" % (robot_type, good, len(runs), least))
        self.assertFalse(short, "fewer than %d long kicks of a type reach its distance" % LONG_KICK_SUCCESSES)

    def test_specified_kicks_move_the_ball_without_a_fall(self):
        for name, _, _, runs, least, needed in SPECIFIED:
            moved = sum(1 for figures in self.kicks(name) if figures["distance"] >= least and figures["fell"] is None
                        and abs(figures["direction"]) <= SPECIFIED_DIRECTION)
            self.figure("%s: %d of %d move the ball %g m within %g deg of the heading without a fall"
                        % (name, moved, runs, least, SPECIFIED_DIRECTION))
            self.assertGreaterEqual(moved, needed, name)
