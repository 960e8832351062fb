"""The end of an optimizer's command line: finds the real server and runs
the chosen command against it, a SIGTERM stopping it as Ctrl-C does."""

import signal
import sys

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
