"""The kick optimizer on a tiny search: one generation of two candidates of
the Default long kick, each kicked by its own player against its own sync
server; then the same search started again resumes from its log."""

import io
import os
import shutil
import tempfile

from kickopt import kickset, score, search
from optimizer.search import LOG
from realserver.case import RealServerCase


class KickOptimizer(RealServerCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="kickopt-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def start(self, out):
        return search.Search(self.folder, self.location, start=kickset.read_set("Default"), population=2,
                             workers=2, out=out)

    def test_tiny_search_logs_keeps_the_best_and_resumes(self):
        first = self.start(io.StringIO())
        best = first.run(1)
        self.assertEqual(first.evaluated, 2)
        self.assertTrue(all(r["error"] is None for r in first.records), first.records)
        self.assertEqual(kickset.read_set_file(os.path.join(self.folder, search.BEST)), best["set"])
        self.figure("tiny search of %d runs: best score %.3f (%s)"
                    % (first.evaluated, best["score"], search.describe(best["figures"])))
        for record in first.records:
            kick = record["figures"]["kicks"][0]
            self.assertAlmostEqual(record["score"], score.score(kick), places=6)

        # Stopped while writing its second run: started again, it runs only that one.
        log = os.path.join(self.folder, LOG)
        with open(log) as f:
            lines = f.readlines()
        with open(log, "w") as f:
            f.writelines(lines[:1] + [lines[1][:20]])
        progress = io.StringIO()
        again = self.start(progress)
        again.run(1)
        self.assertEqual(again.evaluated, 1, progress.getvalue())
        self.assertEqual(again.records[-1]["point"], first.records[1]["point"])
