"""Command line of the kick optimizer: python3 tools/kickopt --help"""

import os
import random
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from optimizer import command  # noqa: E402
from realserver.session import RunError  # noqa: E402
from kickopt import climb, flight, kickset, score, search, trial  # noqa: E402


def start_set(name):
    """A set of the configuration by name, or a file written by the optimizer."""
    return kickset.read_set_file(name) if os.path.isfile(name) else kickset.read_set(name)


def run_search(args, location):
    def make_search():
        return search.Search(args.folder, location, start=start_set(args.start), robot_type=args.type,
                             search=args.search, runs=args.runs, fall_penalty=args.fall_penalty, jitter=args.jitter,
                             sigma=args.sigma, population=args.population, seed=args.seed, workers=args.workers,
                             scheduler=args.scheduler)

    def heading(started):
        return ("searching %d parameters for robot type %d, %d logged runs; log in %s"
                % (len(started.space), started.robot_type, len(started.records), args.folder))

    return command.run_search("kickopt", args.folder, make_search, heading, args.generations, search.describe,
                              lambda best, started: kickset.set_text(best["set"],
                                                                     search.set_name(started.robot_type)))


def climb_evaluator(location, robot_type, spread, fall_penalty, workers, scheduler):
    """evaluate(candidates) of a climb: each candidate kicks with the left
    foot at climb.places, side by side; the mean score of its kicks."""
    def evaluate(candidates):
        plan = [(trial.kick_settings("long-left", robot_type, more=kickset.settings(c, robot_type)), "left", place)
                for c in candidates for place in climb.places(c, spread)]
        outcomes = trial.run_kicks(location, plan, workers, scheduler)
        runs = len(climb.PLACES)
        results = []
        for i in range(len(candidates)):
            kicks = outcomes[i * runs:(i + 1) * runs]
            errors = [k for k in kicks if isinstance(k, RunError)]
            if errors:
                results.append((None, None, str(errors[0])))
                continue
            figures = [k.as_dict() for k in kicks]
            results.append((sum(score.score(f, fall_penalty) for f in figures) / runs, {"kicks": figures}, None))
        return results
    return evaluate


def run_climb(args, location):
    try:
        command.use_copy_of_player(args.folder)
        started = climb.Climb(args.folder, climb_evaluator(location, args.type, args.spread, args.fall_penalty,
                                                           args.workers, args.scheduler),
                              start_set(args.start), seed=args.seed, name=search.set_name(args.type))
        begun = time.monotonic()
        best = started.run(args.sweeps, search.describe)
    except (KeyError, ValueError, OSError) as error:
        print("kickopt: %s" % error, file=sys.stderr)
        return 1
    print("%d candidates kicked in %.0f s wall time" % (started.evaluated, time.monotonic() - begun))
    print("best score %.3f: %s" % (best["score"], search.describe(best["figures"])))
    print(kickset.set_text(best["set"], search.set_name(args.type)), end="")
    return 0


def run_measure(args, location):
    kinds = args.kinds.split(",")
    unknown = [k for k in kinds if k not in trial.KICK_TYPES]
    if unknown:
        print("kickopt: unknown kind %s (kinds: %s)" % (", ".join(unknown), ", ".join(trial.KICK_TYPES)),
              file=sys.stderr)
        return 2
    try:
        values = start_set(args.set) if args.set else None
        types = [int(t) for t in args.types.split(",")]
    except (KeyError, OSError, ValueError) as error:
        print("kickopt: %s" % error, file=sys.stderr)
        return 1
    more = {"/Vorant/Profile": args.profile}
    jitter = random.Random(args.seed)
    plan = []
    for robot_type in types:
        for kind in kinds:
            extra = dict(more, **(kickset.settings(values, robot_type) if values else {}))
            settings = trial.kick_settings(kind, robot_type, engine=args.engine, more=extra)
            ball = (trial.BALL_GAP, 0.0)
            if kind.startswith("long"):
                ball = kickset.ball_place(values) if values else kickset.configured_ball(robot_type)
            for _ in range(args.runs):
                place = (ball[0] + jitter.uniform(-args.jitter, args.jitter),
                         ball[1] + jitter.uniform(-args.jitter, args.jitter)) if args.jitter else ball
                plan.append((robot_type, kind, (settings, trial.KICK_TYPES[kind][1], place)))
    begun = time.monotonic()
    outcomes = trial.run_kicks(location, [run for _, _, run in plan], args.workers, args.scheduler)
    summary = {}
    for (robot_type, kind, (_, _, place)), outcome in zip(plan, outcomes):
        figures = None if isinstance(outcome, RunError) else outcome.as_dict()
        text = "not judged: %s" % outcome if figures is None else trial.Kick.describe(figures)
        if args.jitter:
            text = "ball %.3f ahead %+.3f inward: %s" % (place[0], place[1], text)
        print("type %d %-10s %s" % (robot_type, kind, text), flush=True)
        summary.setdefault((robot_type, kind), []).append(figures)
    for (robot_type, kind), runs in summary.items():
        judged = [f for f in runs if f is not None]
        print("type %d %-10s %d of %d reach %g m within %g deg without a fall; least %s m along, at most %s deg "
              "off, %d falls, %d not judged"
              % (robot_type, kind, sum(1 for f in judged if score.reaches_target(f)), len(runs), score.LEAST_ALONG,
                 score.LARGEST_DIRECTION, "%.2f" % min(f["along"] for f in judged) if judged else "-",
                 "%.1f" % max(abs(f["direction"]) for f in judged) if judged else "-",
                 sum(1 for f in judged if f["fell"] is not None), len(runs) - len(judged)))
    print("%d runs in %.0f s wall time" % (len(plan), time.monotonic() - begun))
    return 0


def run_flight(args, location):
    try:
        launches = [(float(v), float(a)) for v in args.speeds.split(",") for a in args.elevations.split(",")]
    except ValueError as error:
        print("kickopt: %s" % error, file=sys.stderr)
        return 2
    print("ball launched %g m above the ground; metres along the launch direction" % flight.HEIGHT)
    for (speed, elevation), outcome in zip(launches, flight.run_flights(location, launches, args.workers,
                                                                       args.scheduler)):
        if isinstance(outcome, RunError):
            print("%5.1f m/s %4.0f deg: not judged: %s" % (speed, elevation, outcome), flush=True)
            continue
        print("%5.1f m/s %4.0f deg: first lands at %s, up to %.2f m, rests at %.2f m"
              % (speed, elevation, "%.2f m" % outcome.landed if outcome.landed is not None else "-",
                 outcome.height, outcome.rested), flush=True)
    return 0


def main():
    parser, commands, find = command.search_parser("kickopt", __doc__, "a long kick set")
    find.add_argument("--type", type=int, default=0, help="NAO body type 0 to 4 (default 0)")
    find.add_argument("--search", choices=sorted(kickset.SEARCHES), default="kick",
                      help="which keys are searched (default kick; see tools/kickopt/kickset.py)")
    find.add_argument("--fall-penalty", type=float, default=score.FALL_PENALTY,
                      help="metres a fall as the kick begins costs (default %g; less lets a search for "
                           "distance pass through kicks that still fall)" % score.FALL_PENALTY)
    find.add_argument("--start", default="Default",
                      help="set to start from: a set of Configs/configure.xml or a best.xml (default Default)")
    find.add_argument("--generations", type=int, default=40, help="total generations (default 40)")
    find.add_argument("--population", type=int, default=16)
    find.add_argument("--sigma", type=float, default=0.1, help="first step size, in units of each range")
    find.add_argument("--runs", type=int, default=1, help="kicks per candidate (default 1)")
    find.add_argument("--jitter", type=float, default=0.0,
                      help="metres off its place the ball lies in a candidate's runs after the first, ahead and "
                           "inward (see tools/kickopt/search.py; default 0): the score rewards kicks that bear a "
                           "ball not quite in place")
    find.add_argument("--seed", type=int, default=1)
    find.add_argument("--workers", type=int, default=2, help="players (and servers) at a time (default 2)")
    rise = commands.add_parser("climb", help="climb a long kick set one key at a time (resumes the folder's climb)")
    rise.add_argument("folder", help="where the log and best.xml go")
    rise.add_argument("--type", type=int, default=0, help="NAO body type 0 to 4 (default 0)")
    rise.add_argument("--start", default="Default",
                      help="set to start from: a set of Configs/configure.xml or a best.xml (default Default)")
    rise.add_argument("--sweeps", type=int, default=3, help="sweeps over the keys at most (default 3)")
    rise.add_argument("--spread", type=float, default=0.004,
                      help="metres the ball lies off the candidate's place in its kicks after the first, nearer, "
                           "farther, inward and outward (default 0.004)")
    rise.add_argument("--fall-penalty", type=float, default=score.FALL_PENALTY)
    rise.add_argument("--seed", type=int, default=1, help="of the order in which the keys are tried")
    rise.add_argument("--workers", type=int, default=2)
    check = commands.add_parser("measure", help="kicks of the configured sets, or of one set, per robot type")
    check.add_argument("--set", help="a long kick set of Configs/configure.xml or a best.xml for every type "
                                     "(default: each type's configured set)")
    check.add_argument("--types", default="0,2,4")
    check.add_argument("--kinds", default="long-left,long-right",
                       help="of %s (default long-left,long-right)" % ", ".join(trial.KICK_TYPES))
    check.add_argument("--engine", type=int, default=2, help="kick engine solution (1 fixed, 2 dynamic)")
    check.add_argument("--profile", default="Tuned", help="configuration profile (Tuned or Spec)")
    check.add_argument("--runs", type=int, default=10, help="runs of each kind and type (default 10)")
    check.add_argument("--jitter", type=float, default=0.0,
                       help="metres by which each run's ball lies off the set's place, at most, ahead and inward "
                            "(uniformly at random; default 0), as after a walk to the ball")
    check.add_argument("--seed", type=int, default=1, help="of the jitter")
    check.add_argument("--workers", type=int, default=2)
    fly = commands.add_parser("flight", help="how far a ball launched by the trainer goes, per speed and elevation")
    fly.add_argument("--speeds", default="6,8,10,12", help="m/s, comma-separated (default 6,8,10,12)")
    fly.add_argument("--elevations", default="0,15,30", help="degrees, comma-separated (default 0,15,30)")
    fly.add_argument("--workers", type=int, default=2)
    for command_parser in (find, rise, check, fly):
        command.add_scheduler(command_parser)
    args = parser.parse_args()

    return command.run_command("kickopt", {"search": run_search, "climb": run_climb, "measure": run_measure,
                                          "flight": run_flight}, args)


if __name__ == "__main__":
    sys.exit(main())
