"""The kick optimizer on a tiny search: one generation of two candidates of
the Default long kick, each kicked by its own player against its own sync
server (the shared search's log and resumption are the walk optimizer
case's)."""

import io
import os
import shutil
import tempfile

from kickopt import kickset, score, search
from realserver.case import RealServerCase


class KickOptimizer(RealServerCase):
    def setUp(self):
        super().setUp()
        self.folder = tempfile.mkdtemp(prefix="kickopt-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def test_tiny_search_kicks_scores_and_keeps_the_best(self):
        first = search.Search(self.folder, self.location, start=kickset.read_set("Default"), population=2,
                              workers=2, out=io.StringIO())
        best = first.run(1)
        self.assertEqual(first.evaluated, 2)
        self.assertTrue(all(r["error"] is None for r in first.records), first.records)
        self.assertEqual(kickset.read_set_file(os.path.join(self.folder, search.BEST)), best["set"])
        self.figure("tiny search of %d runs: best score %.3f (%s)"
                    % (first.evaluated, best["score"], search.describe(best["figures"])))
        for record in first.records:
            kick = record["figures"]["kicks"][0]
            self.assertAlmostEqual(record["score"], score.score(kick), places=6)

