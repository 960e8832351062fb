"""Two teams of eleven, started by the launcher, against one server. The
server runs in sync mode: it steps once all 22 players have answered, so a
loaded machine slows the game down instead of making players miss cycles."""

import time

from realserver.case import RealServerCase
from realserver.team import Team

PLAY_ON_SECONDS = 60.0


class MatchSmoke(RealServerCase):
    def start_team(self, server, name):
        team = Team(server, name)
        self.addCleanup(team.cleanup)
        self.addCleanup(team.stop)
        return team

    def test_two_teams_play_a_minute(self):
        server, monitor = self.start_server(sync=True)
        teams = [self.start_team(server, "Alpha")]
        teams.append(self.start_team(server, "Beta"))
        self.assertTrue(monitor.wait_until(lambda s: len(s.robots) == 22, 120.0),
                        "robots on the field: %d" % len(monitor.scene.robots))
        self.wait_wall(monitor, 2.0)
        monitor.kick_off("Left")
        monitor.wait_until(lambda s: (s.game_time() or 0.0) > 1.0, 30.0)
        monitor.set_play_mode("PlayOn")
        game_start, wall_start = monitor.scene.game_time(), time.monotonic()
        self.run_game_seconds(monitor, PLAY_ON_SECONDS, timeout=800.0)
        rate = (monitor.scene.game_time() - game_start) / 0.02 / (time.monotonic() - wall_start)
        self.assertTrue(server.running() and not server.crashed(), server.log_tail())
        for team in teams:
            self.assertEqual(team.running(), team.pids, "players of %s died" % team.name)
            team.stop()
        for team in teams:
            for unum, stats in sorted(team.statistics().items()):
                self.assertIsNotNone(stats, "%s %d wrote no statistics" % (team.name, unum))
                self.assertEqual(stats.commands, stats.perceptions, "%s %d" % (team.name, unum))
                self.assertEqual(stats.non_finite, 0, "%s %d" % (team.name, unum))
        stats = [s for team in teams for s in team.statistics().values()]
        self.figure("22 players, %.0f s of play-on: none died, server alive, %.1f cycles/s; per player: "
                    "%d-%d perceptions all answered, skipped cycles at most %d, late answers at most %d, "
                    "longest answer %.2f ms, non-finite commands 0"
                    % (PLAY_ON_SECONDS, rate, min(s.perceptions for s in stats), max(s.perceptions for s in stats),
                       max(s.skipped for s in stats), max(s.late for s in stats), max(s.longest_ms for s in stats)))
