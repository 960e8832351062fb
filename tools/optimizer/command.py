"""What the optimizers' command lines share: the player copy a search runs,
how a search is run and reported, and how a command finds the server and
is stopped."""

import argparse
import os
import shutil
import signal
import sys
import time

from optimizer.search import SearchError
from realserver import player, server


def use_copy_of_player(folder):
    """Runs a copy of the player in `folder`: rebuilding it meanwhile does
    not disturb a search."""
    os.makedirs(folder, exist_ok=True)
    copy = os.path.join(folder, "tarnwick")
    shutil.copy2(player.PLAYER, copy)
    player.PLAYER = copy


def search_parser(name, description, searched):
    """(parser, its subcommands, the "search" subcommand with its folder
    argument) of an optimizer's command line; `searched` names what the
    search finds, "a gait set"."""
    parser = argparse.ArgumentParser(prog=name, description=description)
    commands = parser.add_subparsers(dest="command", required=True)
    find = commands.add_parser("search", help="search %s with CMA-ES (resumes the folder's search)" % searched)
    find.add_argument("folder", help="where the log, the settings and best.xml go")
    return parser, commands, find


def add_scheduler(parser):
    """The --scheduler option of a command that runs the player (realserver.dispatch)."""
    parser.add_argument("--scheduler", help="tcp://HOST:PORT of a Dask scheduler: the runs go to its workers, "
                                            "each with this checkout and build at the same path (--workers is "
                                            "then the cluster's business)")


def run_command(name, actions, args):
    """Runs actions[args.command](args, server location); its exit status.
    Stopped like by Ctrl-C (also by SIGTERM), the runs under way stop their
    servers and players and a search goes on from its log when started
    again. Without a server here the runs can still go to a cluster
    (--scheduler)."""
    signal.signal(signal.SIGTERM, signal.default_int_handler)
    location, why = server.locate()
    if location is None and not getattr(args, "scheduler", None):
        print("%s: %s" % (name, why), file=sys.stderr)
        return 1
    try:
        return actions[args.command](args, location)
    except KeyboardInterrupt:
        print("%s: stopped; a search goes on from its log when started again" % name, file=sys.stderr)
        return 130


def run_search(name, folder, make_search, heading, generations, describe, set_text):
    """Runs the search make_search() makes, in a copy of the player, until
    `generations` generations are complete: heading(search) first, then the
    wall time, the best record's score with describe(figures) and
    set_text(best, search), the best set as configuration text. Its exit
    status."""
    try:
        use_copy_of_player(folder)
        started = make_search()
        print(heading(started), flush=True)
        begun = time.monotonic()
        best = started.run(generations)
    except (SearchError, KeyError, ValueError, OSError) as error:
        print("%s: %s" % (name, error), file=sys.stderr)
        return 1
    print("%d runs in %.0f s wall time" % (started.evaluated, time.monotonic() - begun))
    if best is None:
        print("no run yet")
        return 0
    print("best score %.3f (generation %d): %s"
          % (best["score"], best["generation"], describe(best["figures"]) if best["figures"] else best["error"]))
    print(set_text(best, started), end="")
    return 0
