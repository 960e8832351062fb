"""Base of the real-server test cases: a fresh server per case, its players
and monitor, everything stopped by process id when the case ends, and the
measured figures printed and collected."""

import os
import time
import unittest

from . import gamelog
from . import server as servers
from .monitor import Monitor
from .player import Player
from .track import Track

FIGURES = os.environ.get("TARNWICK_FIGURES")


class RealServerCase(unittest.TestCase):
    location = None

    @classmethod
    def setUpClass(cls):
        cls.location, why = servers.locate()
        if cls.location is None:
            raise unittest.SkipTest(why)

    def setUp(self):
        # game logs (TARNWICK_GAMELOG_DIR) are named after the case
        gamelog.name_sessions(self.id())

    def start_server(self, sync=True, beam_noise=True):
        server = servers.Server(self.location, sync=sync, beam_noise=beam_noise)
        self.addCleanup(server.stop)
        monitor = Monitor(server.monitor_port)
        self.addCleanup(monitor.close)
        return server, monitor

    def start_player(self, server, unum=2, team="Tarnwick", settings=None):
        player = Player(server, unum, team, settings)
        self.addCleanup(player.cleanup)
        self.addCleanup(player.stop)
        return player

    def wait_for_robot(self, monitor, side="left", unum=2, timeout=30.0):
        if not monitor.wait_until(lambda s: s.pose(side, unum) is not None, timeout):
            self.fail("robot %s %d did not appear on the field within %g s" % (side, unum, timeout))

    def start_playing(self, settings=None, unum=2):
        """A sync server with one player on it, set to play-on once the robot
        is on the field and has had a moment to settle; returns (server,
        monitor, player)."""
        server, monitor = self.start_server(sync=True)
        player = self.start_player(server, unum=unum, settings=settings)
        self.wait_for_robot(monitor, unum=unum)
        self.wait_wall(monitor, 2.0)
        monitor.set_play_mode("PlayOn")
        return server, monitor, player

    def run_game_seconds(self, monitor, seconds, side="left", unum=2, timeout=None):
        """Polls the monitor until `seconds` of game time have passed (play
        modes in which the game clock runs); returns the robot's Track."""
        track = Track()
        start = monitor.scene.game_time() or 0.0
        deadline = time.monotonic() + (timeout if timeout is not None else max(60.0, 4.0 * seconds))
        while (monitor.scene.game_time() or 0.0) < start + seconds:
            if time.monotonic() > deadline:
                self.fail("the game clock did not advance by %g s within the time allowed" % seconds)
            if not monitor.poll(0.05, on_message=lambda scene: track.add(scene.game_time(), scene.pose(side, unum))):
                self.fail("the server went away")
        return track

    def wait_wall(self, monitor, seconds):
        monitor.wait_until(lambda s: False, seconds)

    def figure(self, text):
        """One measured figure: printed, and collected for the test command's report."""
        line = "%s: %s" % (self.id().split(".", 1)[-1], text)
        print(line, flush=True)
        if FIGURES:
            with open(FIGURES, "a") as out:
                out.write(line + "\n")
