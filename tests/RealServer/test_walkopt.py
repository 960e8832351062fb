"""The walk optimizer on a tiny search: two generations of two candidates on
a short course, each candidate walked by its own player against its own sync
server; then the same search started again resumes from its log."""

import io
import os
import shutil
import tempfile

from realserver.case import RealServerCase
from realserver.track import Track
from walkopt import course, gait, search

TINY = course.Course(forward=2.0, sideways=1.0, turning=1.0, stop=0.5, stand=0.5, change=0.5, random_count=1)


class FakePose:
    def __init__(self, x, y, yaw, up=1.0):
        self.x, self.y, self.yaw, self.up = x, y, yaw, up

    @property
    def fallen(self):
        return self.up < 0.5


class WalkOptimizer(RealServerCase):
    def setUp(self):
        super().setUp()
        self.folder = tempfile.mkdtemp(prefix="walkopt-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def start(self, out):
        return search.Search(self.folder, self.location, start=gait.read_set(gait.type_set_name(0)), course=TINY,
                             population=4, workers=2, out=out)

    def test_tiny_search_logs_keeps_the_best_and_resumes(self):
        first = self.start(io.StringIO())
        best = first.run(1)
        self.assertEqual(first.evaluated, 4)
        self.assertTrue(all(r["error"] is None for r in first.records), first.records)
        written = gait.read_set_file(os.path.join(self.folder, search.BEST))
        self.assertEqual(written, best["set"])
        self.figure("tiny search of %d runs: best score %.3f (%s)"
                    % (first.evaluated, best["score"], course.summary(best["figures"])))
        # The best candidate walked every judged leg: a leg the monitor's
        # samples cover too thinly is scored as not walked at all.
        for leg in ("forward", "sideways", "turn"):
            self.assertGreater(best["figures"][leg], 0.0, leg)

        # Stopped while writing its fourth run: started again, it replays the
        # log and runs only the candidate that is missing, the same one again.
        log = os.path.join(self.folder, search.LOG)
        with open(log) as f:
            lines = f.readlines()
        with open(log, "w") as f:
            f.writelines(lines[:3] + [lines[3][:20]])
        progress = io.StringIO()
        again = self.start(progress)
        again.run(1)
        self.assertEqual(again.evaluated, 1, progress.getvalue())
        self.assertIn("line 4 unreadable", progress.getvalue())
        self.assertEqual(again.records[-1]["point"], first.records[3]["point"])

        # A finished search started again runs nothing.
        finished = self.start(io.StringIO())
        finished.run(1)
        self.assertEqual(finished.evaluated, 0)

    def test_search_of_other_parameters_is_not_resumed(self):
        self.start(io.StringIO())
        settings = os.path.join(self.folder, search.SETTINGS)
        with open(settings) as f:
            text = f.read()
        with open(settings, "w") as f:
            f.write(text.replace('"Tc"', '"Tc2"'))
        with self.assertRaises(search.SearchError):
            self.start(io.StringIO())

    def test_score_puts_falling_below_walking_and_later_falls_above_earlier(self):
        def run(speed, fall_at=None):
            track = Track()
            for i in range(int(course.Course.seconds(TINY.base) * 50) + 1):
                t = i * 0.02
                track.add(t, FakePose(speed * t, 0.0, 0.0, 0.2 if fall_at is not None and t >= fall_at else 1.0))
            return course.judge(TINY, TINY.base, track)

        slow, fast = run(0.2), run(0.9)
        self.assertAlmostEqual(fast["forward"], 0.9, places=3)
        self.assertEqual(fast["heading"], 0.0)
        self.assertGreater(fast["score"], slow["score"])
        early, late = run(0.9, fall_at=1.0), run(0.9, fall_at=3.8)
        self.assertEqual(late["fall"], 3.8)
        self.assertGreater(slow["score"], late["score"])
        self.assertGreater(late["score"], early["score"])

    def test_set_round_trips_through_the_unit_cube_on_whole_cycles(self):
        start = gait.read_set(gait.type_set_name(0))
        values = gait.SEARCHED.from_unit(gait.SEARCHED.to_unit(start), start)
        for key, low, high in (p[:3] for p in gait.SEARCHED.parameters):
            self.assertAlmostEqual(values[key], min(high, max(low, start[key])), delta=0.011 if key == "Tc" else 1e-3)
        self.assertAlmostEqual(values["Tc"] / gait.CYCLE, round(values["Tc"] / gait.CYCLE), places=6)
        path = os.path.join(self.folder, "set.xml")
        gait.write_set_file(path, values, "comment -- with dashes")
        self.assertEqual(gait.read_set_file(path), values)
