"""What the optimizers' command lines share: the player copy a search runs
and how a command finds the server and is stopped."""

import os
import shutil
import signal
import sys

from realserver import player, server


def use_copy_of_player(folder):
    """Runs a copy of the player in `folder`: rebuilding it meanwhile does
    not disturb a search."""
    os.makedirs(folder, exist_ok=True)
    copy = os.path.join(folder, "tarnwick")
    shutil.copy2(player.PLAYER, copy)
    player.PLAYER = copy


def run_command(name, actions, args):
    """Runs actions[args.command](args, server location); its exit status.
    Stopped like by Ctrl-C (also by SIGTERM), the runs under way stop their
    servers and players and a search goes on from its log when started
    again."""
    signal.signal(signal.SIGTERM, signal.default_int_handler)
    location, why = server.locate()
    if location is None:
        print("%s: %s" % (name, why), file=sys.stderr)
        return 1
    try:
        return actions[args.command](args, location)
    except KeyboardInterrupt:
        print("%s: stopped; a search goes on from its log when started again" % name, file=sys.stderr)
        return 130
