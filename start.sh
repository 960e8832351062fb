#!/usr/bin/env bash
# Starts the eleven players of one team against a running rcssserver3d:
#   ./start.sh [host] [port] [team]      (defaults: 127.0.0.1 3100 Tarnwick)
# Players connect one after the other, each once the previous one has
# registered (agents that connect in the same instant can hang the server);
# each asks for the robot type its uniform number has in the scene table. They read Configs/configure.xml in
# $TARNWICK_WORK_DIR (default: this folder). Their output goes to
# $TARNWICK_RUN_DIR (default Logs/) as <team>-<number>.out, their process
# ids to <team>.pids, which ./kill.sh reads, and each exit status, once the
# player has ended, to <team>-<number>.status. $TARNWICK_PLAYER names another
# player program (default build/tarnwick), as for the real-server tools.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
host=${1:-127.0.0.1}
port=${2:-3100}
team=${3:-Tarnwick}
player="${TARNWICK_PLAYER:-$root/build/tarnwick}"
run_dir=$(mkdir -p "${TARNWICK_RUN_DIR:-$root/Logs}" && cd "${TARNWICK_RUN_DIR:-$root/Logs}" && pwd)
delay=${TARNWICK_START_DELAY:-0.4}

[[ "$port" =~ ^[0-9]+$ ]] || { echo "start.sh: port must be a number: $port" >&2; exit 2; }
# The name goes into the server's registration message and into file names.
[[ "$team" =~ ^[A-Za-z0-9_-]{1,20}$ ]] || { echo "start.sh: team name must be 1 to 20 letters, digits, _ or -: $team" >&2; exit 2; }
[ -x "$player" ] || { echo "start.sh: $player is missing; build first (tools/setup run, or cmake)" >&2; exit 1; }
pids="$run_dir/$team.pids"
if [ -s "$pids" ]; then
    while read -r pid; do
        if [ -r "/proc/$pid/cmdline" ] && tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q -- "-t=$team "; then
            echo "start.sh: players of team $team are still running; stop them with ./kill.sh $team" >&2
            exit 1
        fi
    done <"$pids"
fi
: >"$pids"
rm -f "$run_dir/$team"-*.status

cd "${TARNWICK_WORK_DIR:-$root}"   # the players read Configs/configure.xml from here
for unum in $(seq 1 11); do
    # A watcher per player keeps its exit status.
    (
        "$player" --host="$host" --port="$port" -t="$team" -u="$unum" >"$run_dir/$team-$unum.out" 2>&1 &
        echo $! >>"$pids"
        wait $!
        echo $? >"$run_dir/$team-$unum.status"
    ) </dev/null >/dev/null 2>&1 &
    # The server can hang when a robot appears before the previous one has
    # been created: wait until this player has registered (at most 10 s).
    for _ in $(seq 100); do
        grep -q "^registered as" "$run_dir/$team-$unum.out" 2>/dev/null && break
        sleep 0.1
    done
    sleep "$delay"
done
echo "started team $team (11 players) against $host:$port; ./kill.sh $team stops them"
