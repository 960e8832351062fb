#!/usr/bin/env bash
# Stops the players that ./start.sh started, by the process ids it wrote
# (never by name):  ./kill.sh [team]   (default: every team started)
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
run_dir=${TARNWICK_RUN_DIR:-$root/Logs}
player="$root/build/tarnwick"

if [ $# -gt 0 ]; then
    files=("$run_dir/$1.pids")
else
    shopt -s nullglob
    files=("$run_dir"/*.pids)
fi

# Whether pid still is one of our players (ids are reused once a process ends).
ours() {
    [ "$(readlink "/proc/$1/exe" 2>/dev/null)" = "$(readlink -f "$player")" ]
}

stopping=()
for file in "${files[@]}"; do
    [ -f "$file" ] || { echo "kill.sh: no players recorded in $file" >&2; continue; }
    while read -r pid; do
        [[ "$pid" =~ ^[0-9]+$ ]] && ours "$pid" && kill -INT "$pid" 2>/dev/null && stopping+=("$pid")
    done <"$file"
    rm -f "$file"
done
# SIGINT lets the current cycle finish; a player stuck waiting for a silent
# server gets killed after 5 s.
for _ in $(seq 50); do
    left=()
    for pid in "${stopping[@]}"; do ours "$pid" && left+=("$pid"); done
    [ ${#left[@]} -eq 0 ] && break
    sleep 0.1
done
for pid in "${stopping[@]}"; do ours "$pid" && kill -KILL "$pid" 2>/dev/null; done
echo "stopped ${#stopping[@]} players"
