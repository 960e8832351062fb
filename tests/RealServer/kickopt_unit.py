"""The kick optimizer's parts that need no server: the launch and the
figures of a recorded kick, where a flight lands and rests, and where a
jittered search puts the ball. The recordings are made up, their figures
worked by hand."""

import io
import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))

from kickopt import climb, flight, kickset, search, trial  # noqa: E402
from realserver.session import RunError  # noqa: E402


class FakePose:
    def __init__(self, yaw=0.0, up=1.0):
        self.yaw, self.up = yaw, up

    @property
    def fallen(self):
        return self.up < 0.5


def kick_recording(steps, start=2.0, lie=(1.0, 2.0, 0.042)):
    """Samples (time, pose, ball) every 0.04 s: the ball lies at `lie` until
    `start`, then moves by steps[i] (dx, dy, dz) in interval i."""
    samples = [(t * 0.04, FakePose(), lie) for t in range(int(start / 0.04) + 1)]
    ball = lie
    for step in steps:
        ball = tuple(b + d for b, d in zip(ball, step))
        samples.append((samples[-1][0] + 0.04, FakePose(), ball))
    return samples


class KickFigures(unittest.TestCase):
    def test_launch_is_the_fastest_interval_after_the_contact_with_its_elevation(self):
        # The contact interval moves the ball 0.1 m; then 0.2 m ahead and
        # 0.1 m up per 0.04 s: 5 m/s and 2.5 m/s, 5.590 m/s at 26.57 deg;
        # then slower.
        samples = kick_recording([(0.1, 0, 0.0), (0.2, 0, 0.1), (0.19, 0, 0.08), (0.18, 0, 0.05)])
        kick = trial.judge(samples, (1.0, 2.0), 0.0)
        self.assertAlmostEqual(kick.launch, 5.590, places=3)
        self.assertAlmostEqual(kick.elevation, 26.57, places=2)
        # From (1, 2) to (1.67, 2): along the aim (heading 0), straight on.
        self.assertAlmostEqual(kick.along, 0.67, places=6)
        self.assertAlmostEqual(kick.direction, 0.0, places=6)
        self.assertAlmostEqual(kick.height, 0.23, places=6)

    def test_a_nudge_before_the_kick_does_not_hide_the_kick(self):
        # 6 mm, then nothing for three intervals, then 0.24 m per 0.04 s level.
        samples = kick_recording([(0.006, 0, 0), (0, 0, 0), (0, 0, 0), (0, 0, 0), (0.24, 0, 0), (0.23, 0, 0)])
        kick = trial.judge(samples, (1.0, 2.0), 0.0)
        self.assertAlmostEqual(kick.launch, 6.0, places=6)
        self.assertAlmostEqual(kick.elevation, 0.0, places=6)

    def test_a_ball_that_does_not_move_has_no_launch(self):
        kick = trial.judge(kick_recording([(0, 0, 0)] * 3), (1.0, 2.0), 0.0)
        self.assertEqual((kick.launch, kick.elevation), (0.0, 0.0))


class Flights(unittest.TestCase):
    def test_where_the_ball_first_lands_how_high_it_flies_and_where_it_rests(self):
        start = (-10.0, 1.0, 0.1)
        samples = [(0.0, (-10.0, 1.0, 0.1)), (0.5, (-6.0, 1.0, 0.9)), (1.0, (-3.0, 1.0, 0.045)),
                   (1.5, (-1.0, 1.0, 0.3)), (3.0, (1.5, 1.0, 0.042))]
        found = flight.judge(samples, start)
        # Down to 0.045 m (within 5 mm of the resting 0.042) 7 m on; up to
        # 0.9 - 0.042; resting 11.5 m on.
        self.assertAlmostEqual(found.landed, 7.0, places=6)
        self.assertAlmostEqual(found.height, 0.858, places=6)
        self.assertAlmostEqual(found.rested, 11.5, places=6)

    def test_a_run_without_the_ball_is_not_judged(self):
        with self.assertRaises(RunError):
            flight.judge([], (0.0, 0.0, 0.1))


class JitteredSearch(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="kickopt-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def test_the_runs_of_a_candidate_put_the_ball_nearer_inward_and_outward_then_further(self):
        start = kickset.read_set("Default")
        start["Ball.0"], start["Ball.1"] = 0.012, -0.003
        found = search.Search(self.folder, None, start=start, runs=5, jitter=0.01, population=2,
                              out=io.StringIO())
        places = [found.ball_place(start, run) for run in range(6)]
        # Nearer by 1 cm would be 2 mm behind the toe: the least gap, 2 mm.
        expected = [(0.012, -0.003), (0.002, 0.007), (0.002, -0.013), (0.022, 0.007), (0.022, -0.013),
                    (0.012, -0.003)]
        for place, (ahead, inward) in zip(places, expected):
            self.assertAlmostEqual(place[0], ahead, places=9)
            self.assertAlmostEqual(place[1], inward, places=9)


class Climb(unittest.TestCase):
    """A made-up kick whose score peaks with the foot's pitch at 40 and the
    ball 4 mm ahead, and which cannot be judged beyond a pitch of 44."""

    STEPS = {"lle5.4": 2, "Ball.0": 0.002}

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="kickclimb-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.start = kickset.read_set("Default")
        self.start["lle5.4"], self.start["Ball.0"] = 30.0, 0.010
        self.kicked = []

    def evaluate(self, candidates):
        self.kicked += candidates
        return [(None, None, "no ball") if c["lle5.4"] > 44 else
                (10.0 - 0.1 * (c["lle5.4"] - 40) ** 2 - 100000 * (c["Ball.0"] - 0.004) ** 2, {"kicks": []}, None)
                for c in candidates]

    def climb(self, sweeps):
        return climb.Climb(self.folder, self.evaluate, self.start, steps=self.STEPS, out=io.StringIO()).run(sweeps)

    def test_it_steps_one_key_at_a_time_to_the_peak_and_writes_the_best(self):
        best = self.climb(10)
        self.assertAlmostEqual(best["set"]["lle5.4"], 40.0)
        self.assertAlmostEqual(best["set"]["Ball.0"], 0.004)
        self.assertEqual(kickset.read_set_file(os.path.join(self.folder, climb.BEST))["lle5.4"], 40.0)

    def test_started_again_it_goes_on_from_its_log_without_kicking_twice(self):
        first = self.climb(2)
        kicked = len(self.kicked)
        again = self.climb(2)
        self.assertEqual(len(self.kicked), kicked)
        self.assertEqual(again["set"], first["set"])
        self.climb(10)
        keys = [climb.candidate_key(c) for c in self.kicked]
        self.assertEqual(len(keys), len(set(keys)))

    def test_a_step_that_cannot_be_judged_is_not_taken_and_ranges_hold(self):
        self.start["lle5.4"] = 42.0
        self.assertAlmostEqual(self.climb(10)["set"]["lle5.4"], 40.0)
        self.assertEqual(climb.stepped({"lle4.4": 0.5}, "lle4.4", 3)["lle4.4"], 1.0)
        self.assertEqual(climb.stepped({"Cycles.3": 1}, "Cycles.3", -1)["Cycles.3"], 1)
        self.assertEqual(climb.places({"Ball.0": 0.002, "Ball.1": 0.0}, 0.004)[1], (0.0, 0.0))


if __name__ == "__main__":
    unittest.main()
