"""A lone striker against a goalkeeper: one player of ours (uniform number
9) kicks off with the ball on the centre spot, a goalkeeper of this same
program (uniform number 1 of the other team) guards the far goal. A game
counts as scored when the striker's team scores within GAME_SECONDS of game
time; set pieces are played on at once. The games run side by side, each
against its own sync server; the case reports each game and states how
many must be scored."""

import time

from realserver import server as servers
from realserver.case import RealServerCase
from realserver.monitor import Monitor
from realserver.player import Player
from realserver.session import RunError, run_parallel

# The target is 8 games of 10. Shooting with the long kick the striker
# scored in 8 to 16 of 20 games (13 to 16 in most runs; before, with the
# dynamic kicks, in 2): at 9 games of 20 a run scores fewer than 3 about
# once in 1000 runs, at 8 of 20 once in 300.
GAMES = 20
TARGET_SHARE = 0.8
SCORED_NEEDED = 3
GAME_SECONDS = 60.0
STRIKER = 9
WORKERS = 2
# Wall seconds one game may take at most.
WALL_SECONDS = 600.0
# Wall seconds between two players connecting (the server hangs when they
# appear at once).
CONNECT_PAUSE = 1.0


def play_game(location, stop):
    """{"goal": game seconds of the goal or None, "falls": the striker's,
    "ball": where the ball ended}."""
    server = servers.Server(location, sync=True)
    players = []
    try:
        monitor = Monitor(server.monitor_port)
        try:
            for unum, team, side in ((STRIKER, "Tarnwick", "left"), (1, "Keeper", "right")):
                players.append(Player(server, unum, team=team))
                if not monitor.wait_until(lambda s: s.pose(side, unum) is not None, 30.0):
                    player = players[-1]
                    raise RunError("%s %d did not appear (%s; last output: %s)"
                                   % (team, unum, "running" if player.running() else "ended",
                                      " | ".join((player.output() + player.errors()).strip().splitlines()[-3:])))
                monitor.wait_until(lambda s: False, CONNECT_PAUSE)
            monitor.wait_until(lambda s: False, CONNECT_PAUSE)
            monitor.kick_off("Left")
            return follow(monitor, stop)
        finally:
            monitor.close()
    finally:
        for player in players:
            player.stop()
            player.cleanup()
        server.stop()


def follow(monitor, stop):
    start = monitor.scene.game_time() or 0.0
    deadline = time.monotonic() + WALL_SECONDS
    falls, fallen = 0, False
    while (monitor.scene.game_time() or 0.0) < start + GAME_SECONDS:
        if time.monotonic() > deadline or stop.is_set():
            raise RunError("the game did not end in time")
        if not monitor.poll(0.05):
            raise RunError("the server went away")
        robot = monitor.scene.pose("left", STRIKER)
        if robot is not None:
            falls += robot.fallen and not fallen
            fallen = robot.fallen
        mode = monitor.scene.play_mode()
        if mode == "Goal_Left":
            return {"goal": (monitor.scene.game_time() or 0.0) - start, "falls": falls, "ball": monitor.scene.ball()}
        if mode not in (None, "PlayOn", "KickOff_Left") and not mode.startswith("Goal"):
            monitor.set_play_mode("PlayOn")
    return {"goal": None, "falls": falls, "ball": monitor.scene.ball()}


class Striker(RealServerCase):
    def test_a_lone_striker_scores_against_a_goalkeeper(self):
        games = run_parallel([lambda stop: play_game(self.location, stop) for _ in range(GAMES)], WORKERS)
        scored = 0
        for number, game in enumerate(games, 1):
            if isinstance(game, RunError):
                self.figure("game %d: not judged: %s" % (number, game))
                continue
            scored += game["goal"] is not None
            ball = game["ball"] or (float("nan"), float("nan"))
            self.figure("game %d: %s, striker fell %d times, ball at (%.1f, %.1f)"
                        % (number, "scored at %.1f s" % game["goal"] if game["goal"] is not None
                           else "no goal in %g s" % GAME_SECONDS, game["falls"], ball[0], ball[1]))
        self.figure("scored in %d of %d games within %g s (the target: %d; %d needed)"
                    % (scored, GAMES, GAME_SECONDS, round(TARGET_SHARE * GAMES), SCORED_NEEDED))
        self.assertGreaterEqual(scored, SCORED_NEEDED)
