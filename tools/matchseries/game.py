"""One game of a series on its own fresh sync server: our team (left, it
connects first) against theirs, both halves refereed by realserver.game,
judged by the monitor's true scene and the players' output. Run through
realserver.dispatch, here or on a cluster's worker."""

import math
import os
import socket
import time

from realserver import falls
from realserver import game as referee
from realserver import gamelog
from realserver import server as servers
from realserver.match import SIDES, MatchRecord, Requests
from realserver.monitor import Monitor
from realserver.session import RunError
from realserver.team import CommandTeam, Team

NAMES = {"ours": "Ours", "theirs": "Theirs"}
PLAYERS = 22
# Wall seconds for both teams' robots to appear (each player registers
# before the next one starts).
LINEUP_SECONDS = 180.0
SETTLE_SECONDS = 2.0
# Game logs keep every fifth monitor update: 5 a second, enough to watch.
GAMELOG_EVERY = 5


def _start(server, name, lineup):
    if "command" in lineup:
        return CommandTeam(server, name, lineup["command"])
    try:
        return Team(server, name, lineup["settings"], lineup["configuration"])
    except KeyError as error:
        raise RunError("team %s: the configuration lacks %s" % (name, error))
    except RuntimeError as error:
        raise RunError("team %s: %s" % (name, error))


def play_game(location, stop, number, ours, theirs, half_seconds, gamelog_folder=None):
    """Game `number` between the lineups (matchseries.lineup) with halves of
    `half_seconds` game seconds: its result (figures per team under "ours"
    and "theirs"), or a RunError when it did not reach its end. With
    `gamelog_folder` the game's monitor stream goes to game-NNN.log.xz there."""
    begun = time.monotonic()
    server = servers.Server(location, sync=True)
    teams = {}
    try:
        log = None
        if gamelog_folder:
            os.makedirs(gamelog_folder, exist_ok=True)
            log = gamelog.GameLog(os.path.join(gamelog_folder, "game-%03d.log.xz" % number), every=GAMELOG_EVERY)
        monitor = Monitor(server.monitor_port, gamelog=log)
        try:
            for key, lineup in (("ours", ours), ("theirs", theirs)):
                teams[key] = _start(server, NAMES[key], lineup)
            monitor.wait_until(lambda s: len(s.robots) == PLAYERS, LINEUP_SECONDS)
            monitor.wait_until(lambda s: False, SETTLE_SECONDS)
            record = MatchRecord()
            try:
                stalled = referee.play(monitor, half_seconds, on_message=record.add, stop=stop)
            except referee.GameError as error:
                raise RunError("game %d: %s%s" % (number, error, " (physics crash)" if server.crashed() else ""))
            header = monitor.scene.header
            dead = {key: team.deaths() for key, team in teams.items() if isinstance(team, Team)}
        finally:
            monitor.close()
            for team in teams.values():
                team.stop()
    finally:
        server.stop()
    try:
        return _result(number, record, header, teams, dead, stalled, time.monotonic() - begun)
    finally:
        for team in teams.values():
            if isinstance(team, Team):
                team.cleanup()


def _result(number, record, header, teams, dead, stalled, wall_seconds):
    side_of = {key: next((side for side in SIDES if header.get("team_" + side) == NAMES[key]), None)
               for key in NAMES}
    missing = [NAMES[key] for key, side in side_of.items() if side is None]
    if missing:
        raise RunError("game %d: team %s is on neither side (%s against %s)"
                       % (number, ", ".join(missing), header.get("team_left"), header.get("team_right")))
    players = {key: sum(1 for robot_side, _ in record.robots if robot_side == side) for key, side in side_of.items()}
    play_on = record.play_on_seconds
    # Each player's output, read once: its fall lines and its kicks.
    outputs = {key: team.outputs() for key, team in teams.items() if isinstance(team, Team)}
    falls.pair_activities(record.falls, {(side_of[key], unum): falls.player_falls(text)
                                         for key, texts in outputs.items() for unum, text in texts.items()})
    result = {"game": number, "host": socket.gethostname(), "wall_seconds": round(wall_seconds, 1),
              "game_seconds": record.end, "play_on_seconds": round(play_on, 2), "stalled_set_pieces": stalled,
              "players": players, "score": {}, "falls_per_player_minute": {}, "ball_in_own_half": {},
              "kicks_requested": {}, "dead_players": {}, "deaths": {}, "falls": {}}
    for key, side in side_of.items():
        fell = [f for f in record.falls_of(side) if f.play_on]
        result["falls"][key] = [fall_entry(f) for f in fell]
        result["score"][key] = int(header.get("score_" + side, 0))
        result["falls_per_player_minute"][key] = round(falls.per_player_minute(len(fell), players[key], play_on), 4)
        result["ball_in_own_half"][key] = round(record.ball_in_half[side] / play_on, 4) if play_on > 0 else None
        result["kicks_requested"][key] = (sum(len(Requests(text).kicks) for text in outputs[key].values())
                                          if key in outputs else None)
        result["dead_players"][key] = len(dead[key]) if key in dead else None
        result["deaths"][key] = {str(unum): why for unum, why in dead.get(key, {}).items()}
    return result


def fall_entry(fall):
    """A fall in play-on as a result keeps it: the robot, its type, what its
    player was doing, the nearest other robot (m) and who touched it."""
    return {"unum": fall.unum, "type": fall.robot_type, "time": round(fall.start, 2), "activity": fall.activity,
            "nearest": None if fall.nearest is None else round(fall.nearest, 2),
            "touched_by": ["%s %d" % key for key in fall.touched_by], "contact": falls.contact(fall)}


def complete(result):
    """Why a result lacks something a finished game has, or None."""
    for key in ("score", "falls_per_player_minute", "ball_in_own_half"):
        for team in NAMES:
            value = result.get(key, {}).get(team)
            if not isinstance(value, (int, float)) or not math.isfinite(value):
                return "%s of %s is %r" % (key, team, value)
    return None
