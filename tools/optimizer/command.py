"""The end of an optimizer's command line: finds the real server and runs
the chosen command against it, a SIGTERM stopping it as Ctrl-C does; and
the report at the end of a search."""

import signal
import sys
import time

from realserver import server


def run(program, actions, args):
    """actions[args.command](args, location); its exit status, 1 without a
    server, 130 when stopped."""
    # Stopped like by Ctrl-C: the runs under way stop their servers and players.
    signal.signal(signal.SIGTERM, signal.default_int_handler)
    location, why = server.locate()
    if location is None:
        print("%s: %s" % (program, why), file=sys.stderr)
        return 1
    try:
        return actions[args.command](args, location)
    except KeyboardInterrupt:
        print("%s: stopped; a search goes on from its log when started again" % program, file=sys.stderr)
        return 130


def report(started, best, begun, summary, set_text):
    """The end of a search `started` at monotonic time `begun`: its runs, the
    best record's score and figures (summary) and its set as configuration
    text (set_text); exit status 0."""
    print("%d runs in %.0f s wall time" % (started.evaluated, time.monotonic() - begun))
    if best is None:
        print("no run yet")
        return 0
    print("best score %.3f (generation %d): %s" % (best["score"], best["generation"],
                                                   summary(best["figures"]) if best["figures"] else best["error"]))
    print(set_text(best["set"]), end="")
    return 0
