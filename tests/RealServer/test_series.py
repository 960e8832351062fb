"""A match series and an optimizer search, each as short as it can be: two
games of 20 s halves through tools/series, every result complete and
written, and started again the series plays nothing; a walk search of four
runs through a Dask scheduler with two workers on loopback, every run
judged."""

import csv
import io
import json
import math
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from matchseries import game, output, statistics
from realserver import falls
from realserver.case import RealServerCase
from realserver.server import REPOSITORY, free_port, listening
from walkopt import course, gait, search

SERIES = os.path.join(REPOSITORY, "tools", "series")
GAMES = 2
HALF = 20.0
TINY = course.Course(forward=2.0, sideways=1.0, turning=1.0, stop=0.5, stand=0.5, change=0.5, random_count=1)
WORKERS = 2


class MatchSeries(RealServerCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="series-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def series(self):
        return subprocess.run([sys.executable, SERIES, "--games", str(GAMES), "--half", str(HALF), "--theirs", "Spec",
                               "--parallel", "1", "--out", self.folder],
                              capture_output=True, text=True, timeout=900)

    def test_two_short_games_complete_then_resumed_without_playing(self):
        done = self.series()
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        results = output.read_results(self.folder, GAMES)
        self.assertEqual(sorted(results), list(range(1, GAMES + 1)), done.stdout + done.stderr)
        for number, result in sorted(results.items()):
            self.assertIsNone(game.complete(result))
            for team in statistics.TEAMS:
                self.assertIsInstance(result["score"][team], int)
                self.assertTrue(math.isfinite(result["falls_per_player_minute"][team]))
                self.assertEqual(result["players"][team], 11, result)
                self.assertIsInstance(result["kicks_requested"][team], int)
                self.assertEqual(result["dead_players"][team], 0, result)
                # Every fall the rate counts is kept, with what its player was doing.
                fell = result["falls"][team]
                self.assertAlmostEqual(len(fell), result["falls_per_player_minute"][team] * result["players"][team]
                                       * result["play_on_seconds"] / 60.0, delta=0.05)
                for fall in fell:
                    self.assertIn(fall["contact"], falls.CONTACTS)
                    self.assertTrue(fall["activity"])
            # Both halves were played: the clock reached the server's second half.
            self.assertGreater(result["game_seconds"], 2 * 300.0 - HALF)
            self.assertGreater(result["play_on_seconds"], 0.0, result)
            self.assertAlmostEqual(result["ball_in_own_half"]["ours"] + result["ball_in_own_half"]["theirs"], 1.0,
                                   places=3)
            self.figure("game %d: %d-%d, falls per player-minute %.2f / %.2f, kicks %d / %d, %.0f s of play-on, "
                        "%.0f s wall" % (number, result["score"]["ours"], result["score"]["theirs"],
                                         result["falls_per_player_minute"]["ours"],
                                         result["falls_per_player_minute"]["theirs"],
                                         result["kicks_requested"]["ours"], result["kicks_requested"]["theirs"],
                                         result["play_on_seconds"], result["wall_seconds"]))
        with open(os.path.join(self.folder, output.CSV)) as f:
            rows = list(csv.DictReader(f))
        self.assertEqual([int(r["game"]) for r in rows], list(range(1, GAMES + 1)))
        with open(os.path.join(self.folder, output.JSON)) as f:
            self.assertEqual(json.load(f)["summary"]["games"], GAMES)
        with open(os.path.join(self.folder, output.PLOT), "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
        self.assertIn("%d games: mean goal difference" % GAMES, done.stdout)

        again = self.series()
        self.assertEqual(again.returncode, 0, again.stdout + again.stderr)
        self.assertIn("%d already in" % GAMES, again.stdout)
        self.assertEqual(output.read_results(self.folder, GAMES), results)


class DaskCluster(RealServerCase):
    """A scheduler and two single-threaded workers on loopback, stopped by
    process id when the case ends."""

    def start(self, *args):
        process = subprocess.Popen(["dask"] + list(args), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, start_new_session=True)
        self.addCleanup(self.stop, process)
        return process

    @staticmethod
    def stop(process):
        for sig in (signal.SIGTERM, signal.SIGKILL):
            if process.poll() is not None:
                return
            process.send_signal(sig)
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                pass

    def test_walk_search_runs_on_two_workers(self):
        port = free_port()
        scheduler = "tcp://127.0.0.1:%d" % port
        self.start("scheduler", "--host", "127.0.0.1", "--port", str(port), "--no-dashboard")
        deadline = time.monotonic() + 60.0
        while not listening(port):
            self.assertLess(time.monotonic(), deadline, "the scheduler did not listen within 60 s")
            time.sleep(0.2)
        for _ in range(WORKERS):
            self.start("worker", scheduler, "--nthreads", "1", "--no-nanny", "--no-dashboard",
                       "--host", "127.0.0.1")
        from realserver import dispatch
        cluster = dispatch.client(scheduler)
        cluster.wait_for_workers(WORKERS, timeout=60)
        self.addCleanup(dispatch.close, scheduler)

        folder = tempfile.mkdtemp(prefix="walkopt-dask-")
        self.addCleanup(shutil.rmtree, folder, True)
        found = search.Search(folder, self.location, start=gait.read_set(gait.type_set_name(0)), course=TINY,
                              population=4, workers=1, scheduler=scheduler, out=io.StringIO())
        best = found.run(1)
        self.assertEqual(found.evaluated, 4)
        for record in found.records:
            self.assertIsNone(record["error"], record)
            for leg in ("forward", "sideways", "turn", "score"):
                self.assertTrue(math.isfinite(record["figures"][leg]), record)
        self.figure("walk search of 4 runs on %d Dask workers: best score %.3f (%s)"
                    % (WORKERS, best["score"], course.summary(best["figures"])))
