"""Command line of the walk optimizer: python3 tools/walkopt --help"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from optimizer import command  # noqa: E402
from realserver.walk import RunError  # noqa: E402
from walkopt import course, gait, search, targets  # noqa: E402


def start_set(name, robot_type):
    """A set of the configuration by name, or a file written by the
    optimizer; without a name, the set the configuration gives the type."""
    if name is None:
        name = gait.type_set_name(robot_type)
    return gait.read_set_file(name) if os.path.isfile(name) else gait.read_set(name)


def run_search(args, location):
    courses = {"full": course.FULL, "short": course.SHORT}

    def make_search():
        return search.Search(args.folder, location, start=start_set(args.start, args.type),
                             course=courses[args.course], robot_type=args.type, sigma=args.sigma,
                             population=args.population, seed=args.seed, workers=args.workers,
                             scheduler=args.scheduler)

    def heading(started):
        legs = started.course.for_generation(0)
        return ("searching %d parameters for robot type %d, course \"%s\" (%g s; random legs change each "
                "generation), %d logged runs; log in %s"
                % (len(gait.SEARCHED), started.robot_type, course.Course.text(legs), course.Course.seconds(legs),
                   len(started.records), args.folder))

    return command.run_search("walkopt", args.folder, make_search, heading, args.generations, course.summary,
                              lambda best, _: gait.set_text(best["set"]))


def run_confirm(args, location):
    try:
        command.use_copy_of_player(args.folder)
        ranking = search.confirm(args.folder, location, args.top, args.runs, args.workers, args.scheduler)
    except (search.SearchError, OSError) as error:
        print("walkopt: %s" % error, file=sys.stderr)
        return 1
    if not ranking:
        print("no judged run in %s" % args.folder)
        return 1
    best, falls, smallest = ranking[0]
    print("confirmed: %s, %d falls, smallest margin %.2f; also in %s:"
          % (search.origin(best), falls, smallest, os.path.join(args.folder, search.CONFIRMED)))
    print(gait.set_text(best["set"]), end="")
    return 0


def run_measure(args, location):
    try:
        values = start_set(args.set, args.type)
    except (KeyError, OSError) as error:
        print("walkopt: %s" % error, file=sys.stderr)
        return 1
    kinds = args.kinds.split(",")
    unknown = [k for k in kinds if k not in targets.KINDS]
    if unknown:
        print("walkopt: unknown kind %s (kinds: %s)" % (", ".join(unknown), ", ".join(targets.KINDS)),
              file=sys.stderr)
        return 2
    begun = time.monotonic()
    results = targets.measure(location, kinds, args.runs, gait.settings(values, args.type), args.workers,
                              args.scheduler)
    for kind, figures in results:
        text = "not judged: %s" % figures if isinstance(figures, RunError) else targets.describe(kind, figures)
        print("%-10s %s" % (kind, text))
    print("%d runs in %.0f s wall time" % (len(results), time.monotonic() - begun))
    return 0


def main():
    parser, commands, find = command.search_parser("walkopt", __doc__, "a gait set")
    find.add_argument("--type", type=int, choices=range(5), default=0, help="robot type walking (default 0)")
    find.add_argument("--start", default=None,
                      help="set to start from: a set of Configs/configure.xml or a best.xml (default: the "
                           "configuration's set of the robot type)")
    find.add_argument("--course", choices=("full", "short"), default="full")
    find.add_argument("--generations", type=int, default=20, help="total generations (default 20)")
    find.add_argument("--population", type=int, default=12)
    find.add_argument("--sigma", type=float, default=0.15, help="first step size, in units of each range")
    find.add_argument("--seed", type=int, default=1)
    find.add_argument("--workers", type=int, default=3, help="players (and servers) at a time (default 3)")
    confirm = commands.add_parser("confirm", help="walk the target runs with the best sets of a search")
    confirm.add_argument("folder")
    confirm.add_argument("--top", type=int, default=6, help="how many of the best sets (default 6)")
    confirm.add_argument("--runs", type=int, default=1, help="runs of each target (default 1)")
    confirm.add_argument("--workers", type=int, default=3)
    check = commands.add_parser("measure", help="the target runs of a gait set")
    check.add_argument("--type", type=int, choices=range(5), default=0, help="robot type walking (default 0)")
    check.add_argument("--set", default=None,
                       help="a set of Configs/configure.xml or a best.xml (default: the configuration's set of "
                            "the robot type)")
    check.add_argument("--kinds", default=",".join(targets.KINDS))
    check.add_argument("--runs", type=int, default=5, help="runs of each kind (default 5)")
    check.add_argument("--workers", type=int, default=3)
    for command_parser in (find, confirm, check):
        command.add_scheduler(command_parser)
    args = parser.parse_args()

    return command.run_command("walkopt", {"search": run_search, "confirm": run_confirm, "measure": run_measure}, args)


if __name__ == "__main__":
    sys.exit(main())
