#!/usr/bin/env python3
"""Full-match soak: two teams of eleven (started by start.sh, teams Alpha
and Beta) against a fresh rcssserver3d for a whole game of two halves, then
one row per player:

    exit status, commands per perception, longest answer (ms), resident memory
    at game minutes 1, 5 and 10 (MiB), commands with a non-finite number,
    falls and getups (from the true poses of the monitor)

and the account of the falls in play-on: each with its robot, type, what
its player was doing, the nearest other robot and whether one touched it;
their sums by activity and contact and by robot type; falls per
player-minute of play-on of each team (realserver/falls.py).

    tools/soak.py [--sync] [--half SECONDS] [--out FILE] [--gamelog FILE]

(--half shortens each half for a trial run; memory is then sampled only at
the game minutes that are reached.)

Set pieces the players leave standing (a kick-off nobody takes, say) are
ended by the trainer after 15 s of game time, and the second half is kicked
off by the trainer, as a referee would. Not part of the test command: a
whole game takes ten minutes or more.
"""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from realserver import falls as fall_account  # noqa: E402
from realserver import game  # noqa: E402
from realserver import gamelog  # noqa: E402
from realserver import server as servers  # noqa: E402
from realserver.match import MatchRecord  # noqa: E402
from realserver.monitor import Monitor  # noqa: E402
from realserver.team import Team  # noqa: E402

MEMORY_MINUTES = (1, 5, 10)


def resident_mib(pid):
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
    except OSError:
        pass
    return None


class FallCounter:
    """Falls (torso up axis below 0.5) and getups (back above 0.8) per robot."""

    def __init__(self):
        self.down = {}
        self.falls = {}
        self.getups = {}

    def update(self, poses):
        for key, pose in poses.items():
            if not self.down.get(key) and pose.up < 0.5:
                self.down[key] = True
                self.falls[key] = self.falls.get(key, 0) + 1
            elif self.down.get(key) and pose.up > 0.8:
                self.down[key] = False
                self.getups[key] = self.getups.get(key, 0) + 1


def sample_memory(memory, teams, log):
    """on_poll of the game: each team's resident memory at MEMORY_MINUTES."""
    def sample(scene):
        now = scene.game_time() or 0.0
        for minute in MEMORY_MINUTES:
            if now >= 60.0 * minute and minute not in memory:
                memory[minute] = {(team.name, unum): resident_mib(team.pid_of(unum))
                                  for team in teams for unum in range(1, 12)}
                log("game minute %d: resident memory sampled" % minute)
    return sample


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sync", action="store_true", help="server in sync mode (a loaded machine slows the game)")
    parser.add_argument("--half", type=float, default=game.FULL_HALF,
                        help="shorter halves for a trial run: the trainer moves the clock on (game seconds)")
    parser.add_argument("--out", help="also write the table to this file")
    parser.add_argument("--gamelog", help="record the game's monitor stream to this file (.gz or .xz: compressed)")
    args = parser.parse_args()

    location, why = servers.locate()
    if location is None:
        sys.exit("soak: " + why)
    started = time.monotonic()

    def log(text):
        print("[%6.0f s] %s" % (time.monotonic() - started, text), flush=True)

    server = servers.Server(location, sync=args.sync)
    monitor = Monitor(server.monitor_port, gamelog=gamelog.GameLog(args.gamelog) if args.gamelog else None)
    teams = []
    memory, falls, record = {}, FallCounter(), MatchRecord()

    def sample(scene):
        falls.update(scene.poses())
        record.add(scene)

    try:
        for name in ("Alpha", "Beta"):
            teams.append(Team(server, name))
            log("team %s started" % name)
        if not monitor.wait_until(lambda s: len(s.robots) == 22, 180.0):
            log("only %d robots on the field" % len(monitor.scene.robots))
        try:
            interventions = game.play(monitor, args.half, on_message=sample, log=log,
                                      on_poll=sample_memory(memory, teams, log))
        except game.GameError as error:
            log(str(error))
            interventions = 0
        server_alive = server.running() and not server.crashed()
        alive_at_end = {(team.name, unum) for team in teams for unum in range(1, 12)
                        if team.pid_of(unum) in team.running()}
        score = (int(monitor.scene.header.get("score_left", 0)), int(monitor.scene.header.get("score_right", 0)))
        sides = {monitor.scene.header.get("team_left"): "left", monitor.scene.header.get("team_right"): "right"}
    finally:
        for team in teams:
            team.stop()
        monitor.close()
        server.stop()

    rows = ["| player | alive at end | exit | commands/perception | longest answer ms | RSS 1 min | RSS 5 min "
            "| RSS 10 min | non-finite | falls | getups |", "|" + "---|" * 11]
    for team, side in zip(teams, ("left", "right")):
        statuses, statistics = team.exit_statuses(), team.statistics()
        for unum in range(1, 12):
            stats = statistics.get(unum)
            rss = [memory.get(m, {}).get((team.name, unum)) for m in MEMORY_MINUTES]
            rows.append("| %s %d | %s | %s | %s | %s | %s | %d | %d | %d |" % (
                team.name, unum, "yes" if (team.name, unum) in alive_at_end else "NO", statuses.get(unum, "?"),
                "%.3f" % (stats.commands / stats.perceptions) if stats and stats.perceptions else "?",
                "%.2f" % stats.longest_ms if stats else "?",
                " | ".join("%.1f" % r if r is not None else "-" for r in rss),
                stats.non_finite if stats else -1, falls.falls.get((side, unum), 0),
                falls.getups.get((side, unum), 0)))
    summary = ("server %s; score %d-%d; trainer ended %d stalled set pieces; %.0f s wall"
               % ("alive" if server_alive else "ENDED", score[0], score[1], interventions, time.monotonic() - started))
    outputs = {(sides[team.name], unum): output for team in teams if team.name in sides
               for unum, output in team.outputs().items()}
    account = fall_account.report(record, outputs, {side: name for name, side in sides.items()})
    table = "\n".join(rows + ["", summary, ""] + account)
    print(table)
    if args.out:
        with open(args.out, "w") as out:
            out.write(table + "\n")
    healthy = server_alive and len(alive_at_end) == 22
    sys.exit(0 if healthy else 1)


if __name__ == "__main__":
    main()
