"""Two teams of eleven, started by the launcher, play two minutes of play-on
against one server: the shipped configuration ("Tuned") against its Spec
profile, the specified behaviour, so that the score and the fall account
compare the two. The server runs in sync mode: it steps once all 22
players have answered, so a loaded machine slows the game down instead of
making players miss cycles. Judged by the monitor's true scene and by what
the players report on their output."""

import time

from realserver import falls as fall_account
from realserver.case import RealServerCase
from realserver.match import SIDES, MatchRecord, Requests
from realserver.team import Team

PLAY_ON_SECONDS = 120.0
# A set piece nobody ends within this much game time is played on.
SET_PIECE_SECONDS = 15.0
WALL_SECONDS = 2400.0
# The shipped team goes for the ball: play-on seconds with one of its
# robots at the ball, 35 to 115 s measured. (The ball's path credited to the
# nearest team tells who moved it, but one team can keep it for two minutes:
# 0.9 m was credited to a team that played.) Spec's time there is reported
# only: its forward stands off an opponent at the ball, and against Tuned,
# which keeps the ball, it was at it for 0.6 to 57 s in 24 games.
JUDGED_AT_BALL = "Tuned"
MIN_TEAM_AT_BALL = 10.0
# Falls followed by a getup request within this much game time. A robot
# that came down on another one can lie propped on it beyond the wait for
# the fall to settle: 1 fall of 15 to 60 per game in 4 of 23 games.
GETUP_REQUEST_SECONDS = 3.0
MIN_GETUP_REQUEST_SHARE = 0.9
STAND_SECONDS = 10.0
MIN_STOOD_SHARE = 0.8


class MatchSmoke(RealServerCase):
    def start_team(self, server, name, settings=None):
        team = Team(server, name, settings)
        self.addCleanup(team.cleanup)
        self.addCleanup(team.stop)
        return team

    def play(self, monitor, record):
        """Polls the monitor until PLAY_ON_SECONDS of play-on are recorded,
        ending set pieces that stall."""
        deadline = time.monotonic() + WALL_SECONDS
        stalled_since = None
        while record.play_on_seconds < PLAY_ON_SECONDS:
            if time.monotonic() > deadline:
                self.fail("only %.1f s of play-on within %g s" % (record.play_on_seconds, WALL_SECONDS))
            if not monitor.poll(0.05, on_message=record.add):
                self.fail("the server went away")
            now, mode = monitor.scene.game_time() or 0.0, monitor.scene.play_mode()
            if mode == "PlayOn" or mode == "BeforeKickOff":
                stalled_since = None
            elif stalled_since is None:
                stalled_since = now
            elif now - stalled_since > SET_PIECE_SECONDS:
                monitor.set_play_mode("PlayOn")
                stalled_since = None

    def test_two_teams_play_two_minutes(self):
        server, monitor = self.start_server(sync=True)
        teams = [self.start_team(server, "Tuned")]
        teams.append(self.start_team(server, "Spec", {"/Vorant/Profile": "Spec"}))
        self.assertTrue(monitor.wait_until(lambda s: len(s.robots) == 22, 120.0),
                        "robots on the field: %d; players running: %s; ended: %s"
                        % (len(monitor.scene.robots), ", ".join("%s %d" % (t.name, len(t.running())) for t in teams),
                           "; ".join("%s %d %s" % (t.name, unum, why) for t in teams
                                     for unum, why in t.deaths().items())))
        self.wait_wall(monitor, 2.0)
        monitor.kick_off("Left")
        monitor.wait_until(lambda s: (s.game_time() or 0.0) > 1.0, 30.0)
        monitor.set_play_mode("PlayOn")
        record = MatchRecord()
        game_start, wall_start = monitor.scene.game_time(), time.monotonic()
        self.play(monitor, record)
        rate = (monitor.scene.game_time() - game_start) / 0.02 / (time.monotonic() - wall_start)
        header = monitor.scene.header
        self.assertTrue(server.running() and not server.crashed(), server.log_tail())
        for team in teams:
            self.assertEqual(team.running(), team.pids, "players of %s died: %s" % (team.name, team.deaths()))
            team.stop()
        for team in teams:
            for unum, stats in sorted(team.statistics().items()):
                self.assertIsNotNone(stats, "%s %d wrote no statistics" % (team.name, unum))
                self.assertEqual(stats.commands, stats.perceptions, "%s %d" % (team.name, unum))
                self.assertEqual(stats.non_finite, 0, "%s %d" % (team.name, unum))

        names = {header.get("team_left"): "left", header.get("team_right"): "right"}
        requests, outputs = {}, {}
        for team in teams:
            side = names.get(team.name)
            self.assertIsNotNone(side, "team %s is on neither side: %s" % (team.name, names))
            for unum, output in team.outputs().items():
                requests[(side, unum)] = Requests(output)
                outputs[(side, unum)] = output
        report = []
        for team in teams:
            side = names[team.name]
            falls = record.falls_of(side)
            report.append("%s (%s): falls %d, getups completed %d, kicks %d, ball moved %.1f m, at the ball %.1f s, "
                          "goals %d" % (team.name, side, len(falls), sum(f.end is not None for f in falls),
                                        sum(len(r.kicks) for key, r in requests.items() if key[0] == side),
                                        record.ball_path[side], record.at_ball[side],
                                        int(header.get("score_" + side, 0))))
        getup_judged = record.judged(GETUP_REQUEST_SECONDS)
        late = [f for f in getup_judged
                if not record.getup_requested(f, requests[(f.side, f.unum)], GETUP_REQUEST_SECONDS)]
        judged = record.judged(STAND_SECONDS)
        stood = [f for f in judged if record.stood_within(f, STAND_SECONDS)]
        ball_path = sum(record.ball_path[side] for side in SIDES)
        self.figure("22 players, %.0f s of play-on (game time %.0f s): none died, server alive, %.1f cycles/s, "
                    "non-finite commands 0; %s; ball moved %.1f m in play-on; falls in play-on without a getup "
                    "request within %g s: %d of %d; stood again within %g s: %d of %d"
                    % (record.play_on_seconds, record.end, rate, "; ".join(report), ball_path,
                       GETUP_REQUEST_SECONDS, len(late), len(getup_judged),
                       STAND_SECONDS, len(stood), len(judged)))
        for line in fall_account.report(record, outputs, {side: name for name, side in names.items()}):
            self.figure(line)
        side = names[JUDGED_AT_BALL]
        self.assertGreaterEqual(record.at_ball[side], MIN_TEAM_AT_BALL,
                                "%s (%s) hardly went for the ball" % (JUDGED_AT_BALL, side))
        if getup_judged:
            self.assertGreaterEqual(1.0 - len(late) / len(getup_judged), MIN_GETUP_REQUEST_SHARE,
                                    "no getup requested within %g s: %s"
                                    % (GETUP_REQUEST_SECONDS, ", ".join("%s %d at %.2f" % (f.side, f.unum, f.start)
                                                                        for f in late)))
        if judged:
            self.assertGreaterEqual(len(stood) / len(judged), MIN_STOOD_SHARE)
