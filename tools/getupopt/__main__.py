"""Command line of the getup optimizer: python3 tools/getupopt --help"""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from optimizer import command  # noqa: E402
from getupopt import keyframes, search, trial  # noqa: E402


def start_set(name, robot_type):
    """(flat set, its name in the configuration): a set of the configuration
    by name, the set of the robot type, or a file written by the optimizer."""
    if name is None:
        name = keyframes.type_set(robot_type)
    if os.path.isfile(name):
        return keyframes.read_set_file(name)
    return keyframes.read_set(name), name


def sides(text):
    chosen = text.split(",")
    unknown = [s for s in chosen if s not in trial.SIDES]
    if unknown:
        raise argparse.ArgumentTypeError("unknown side %s (sides: %s)" % (", ".join(unknown), ", ".join(trial.SIDES)))
    return chosen


def run_search(args, location):
    def make_search():
        values, name = start_set(args.start, args.type) if args.type is not None else (None, None)
        return search.Search(args.folder, location, robot_type=args.type, start=values, name=name,
                             sides=args.sides, joints=args.joints, runs=args.runs, sigma=args.sigma,
                             population=args.population, seed=args.seed, workers=args.workers,
                             scheduler=args.scheduler)

    def heading(started):
        setup = started.setup
        return ("searching %d parameters (%s) of set %s for robot type %d from the %s, %d trial(s) a side, "
                "%d logged runs; log in %s"
                % (len(started.space), "durations and angles" if setup["joints"] else "durations", setup["name"],
                   setup["type"], " and the ".join(setup["sides"]), setup["runs"], len(started.records),
                   args.folder))

    return command.run_search("getupopt", args.folder, make_search, heading, args.generations, search.summary,
                              lambda best, started: keyframes.set_text(best["set"], started.setup["name"]))


def run_measure(args, location):
    more = {}
    if args.engine is not None:
        more["/Vorant/Module/GetupEngine"] = args.engine
    if args.set is not None:
        try:
            values, name = start_set(args.set, args.type)
        except (KeyError, ValueError, OSError) as error:
            print("getupopt: %s" % error, file=sys.stderr)
            return 1
        more.update(keyframes.settings(values, name, args.type))
    begun = time.monotonic()
    plans = [(side, trial.settings(side, args.type, more)) for side in args.sides for _ in range(args.runs)]
    outcomes = trial.run_trials(location, plans, args.workers, scheduler=args.scheduler)
    for figures in outcomes:
        print(trial.describe(figures))
    for side in args.sides:
        mine = [f for (s, _), f in zip(plans, outcomes) if s == side]
        times = sorted(f["stood"] for f in mine if not isinstance(f, Exception) and f["stood"] is not None
                       and not f["again"])
        within = sum(1 for t in times if t <= trial.STAND_WITHIN)
        print("robot type %d from the %s: %d of %d stood within %.1f s of reaching the ground without falling "
              "again; stood after %s s" % (args.type, side, within, len(mine), trial.STAND_WITHIN,
                                           ", ".join("%.2f" % t for t in times) or "-"))
    print("%d trials in %.0f s wall time" % (len(outcomes), time.monotonic() - begun))
    return 0


def main():
    parser, commands, find = command.search_parser("getupopt", __doc__, "a getup set")
    find.add_argument("--type", type=int, choices=range(5), help="robot type (needed by a new search)")
    find.add_argument("--start", help="set to start from: a set of Configs/configure.xml or a best.xml "
                                      "(default: the type's set)")
    find.add_argument("--sides", type=sides, default=list(trial.SIDES), help="sides searched (default back,belly)")
    find.add_argument("--joints", action=argparse.BooleanOptionalAction, default=True,
                      help="search the frames' target angles of the pitch joints too, not only their durations")
    find.add_argument("--runs", type=int, default=1, help="trials per side and candidate (default 1)")
    find.add_argument("--generations", type=int, default=20, help="total generations (default 20)")
    find.add_argument("--population", type=int, default=12)
    find.add_argument("--sigma", type=float, default=0.1, help="first step size, in units of each range")
    find.add_argument("--seed", type=int, default=1)
    find.add_argument("--workers", type=int, default=2, help="players (and servers) at a time (default 2)")
    check = commands.add_parser("measure", help="trials of a getup")
    check.add_argument("--type", type=int, choices=range(5), default=0, help="robot type (default 0)")
    check.add_argument("--set", help="a set of Configs/configure.xml or a best.xml (default: the type's set)")
    check.add_argument("--engine", type=int, choices=range(3), help="getup engine (Module/GetupEngine) instead of "
                                                                   "the configured one")
    check.add_argument("--sides", type=sides, default=list(trial.SIDES))
    check.add_argument("--runs", type=int, default=5, help="trials per side (default 5)")
    check.add_argument("--workers", type=int, default=2)
    for command_parser in (find, check):
        command.add_scheduler(command_parser)
    args = parser.parse_args()
    return command.run_command("getupopt", {"search": run_search, "measure": run_measure}, args)


if __name__ == "__main__":
    sys.exit(main())
