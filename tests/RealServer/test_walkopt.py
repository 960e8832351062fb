"""The walk optimizer on a tiny search: two generations of two candidates on
a short course, each candidate walked by its own player against its own sync
server; then the same search started again resumes from its log. Its
parts that need no server are tested in walkopt_unit.py."""

import io
import os
import shutil
import tempfile

from realserver.case import RealServerCase
from walkopt import course, gait, search
from walkopt_unit import TINY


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
