"""CMA-ES over the gait set (tools/optimizer): each generation's candidates
walk the course in parallel, each player against its own sync server, and
are judged in game time from the true poses. The log, its replay and the
settings are the optimizer's; this adds the best set so far as
configuration text in <folder>/best.xml and, at the end, the centre of the
last generation's better half in <folder>/mean.xml."""

import os
import sys

from optimizer import search as generic
from optimizer.search import LOG, SETTINGS, SearchError, distinct_best, origin  # noqa: F401
from realserver.walk import RunError, run_walks, walk_settings

from . import course as courses
from . import gait, targets

BEST = "best.xml"
CONFIRMED = "confirmed.xml"
MEAN = "mean.xml"


class Search(generic.Search):
    def __init__(self, folder, location, start=None, course=None, robot_type=0, sigma=0.15, population=12, seed=1,
                 workers=3, scheduler=None, out=sys.stdout):
        """A new search in `folder` (start: the set {key: value} to begin
        from, course: a courses.Course, walked by a robot of `robot_type`),
        or the one already there, whose settings then hold and `start`,
        `course`, `robot_type`, `sigma`, `population` and `seed` are ignored.
        Runs go `workers` at a time here, or to the cluster of `scheduler`."""
        if start is not None and sorted(start) != sorted(gait.KEYS):
            raise SearchError("the start set has keys %s, a gait set has %s"
                              % (", ".join(sorted(start)), ", ".join(gait.KEYS)))
        setup = {"course": course.as_dict(), "type": robot_type} if course else None
        super().__init__(folder, gait.SEARCHED, start=start, setup=setup, sigma=sigma, population=population,
                         seed=seed, unjudged_score=-courses.FALL_PENALTY, out=out)
        self.location = location
        self.workers = workers
        self.scheduler = scheduler
        try:
            self.course = courses.Course.from_dict(self.setup["course"])
            self.robot_type = int(self.setup["type"])
        except (TypeError, KeyError, ValueError):
            raise SearchError("%s holds no course and robot type of this version; use a new folder"
                              % os.path.join(folder, SETTINGS))

    def run(self, generations):
        """Runs until `generations` generations are complete; returns the best record."""
        best = super().run(generations, self._walk, on_best=self._keep_best, describe=courses.summary)
        mean = self.mean_set()
        if mean is not None:
            gait.write_set_file(os.path.join(self.folder, MEAN), mean,
                                "mean of the better half of generation %d" % (generations - 1))
        return best

    def _keep_best(self, record):
        figures = record["figures"]
        gait.write_set_file(os.path.join(self.folder, BEST), record["set"],
                            "score %.3f, generation %d: %s" % (record["score"], record["generation"],
                                                              courses.summary(figures) if figures
                                                              else record["error"]))

    def _walk(self, candidates, generation):
        legs = self.course.for_generation(generation)
        runs = [(walk_settings(course=courses.Course.text(legs), gait=gait.settings(c, self.robot_type)),
                 courses.Course.seconds(legs)) for c in candidates]
        results = []
        for outcome in run_walks(self.location, runs, self.workers, self.scheduler):
            if isinstance(outcome, RunError):
                results.append((None, None, str(outcome)))
            elif "(Walk) ERROR: gait set" in outcome.errors:
                raise SearchError("the player refused a candidate set: " + outcome.errors.strip())
            else:
                figures = courses.judge(self.course, legs, outcome.track)
                results.append((figures["score"], figures, None))
        return results


def confirm(folder, location, count, runs, workers, scheduler=None, out=sys.stdout):
    """Walks the target runs (targets.KINDS, `runs` of each, 30 s) with the
    `count` best sets of the search in `folder`; the set with the fewest
    falls, then the largest smallest margin over its targets, is written to
    <folder>/confirmed.xml. Returns [(record, falls, smallest margin)],
    best first."""
    search = Search(folder, location, workers=workers, scheduler=scheduler, out=out)
    candidates = distinct_best(search.records, count)
    mean = os.path.join(folder, MEAN)
    if os.path.exists(mean):
        candidates.insert(0, {"generation": None, "index": None, "score": None, "set": gait.read_set_file(mean)})
    plan = [(c, kind, number) for c in candidates for kind in targets.KINDS for number in range(runs)]
    outcomes = run_walks(location, [targets.run_settings(kind, gait.settings(c["set"], search.robot_type), number)
                                    for c, kind, number in plan], workers, scheduler)
    judged = {}
    for (candidate, kind, _), outcome in zip(plan, outcomes):
        figures = outcome if isinstance(outcome, RunError) else targets.judge(kind, outcome.track)
        judged.setdefault(id(candidate), []).append((kind, figures))
    ranking = []
    for number, candidate in enumerate(candidates, 1):
        results = judged[id(candidate)]
        falls = sum(1 for kind, f in results if isinstance(f, RunError) or f["fall"] is not None)
        smallest = min(targets.margin(kind, f) for kind, f in results)
        ranking.append((candidate, falls, smallest))
        print("candidate %d (%s): %d falls, smallest margin %.2f" % (number, origin(candidate), falls, smallest),
              file=out)
        for kind, figures in results:
            text = "not judged: %s" % figures if isinstance(figures, RunError) else targets.describe(kind, figures)
            print("    %-10s %s" % (kind, text), file=out)
    ranking.sort(key=lambda r: (r[1], -r[2]))
    if ranking:
        best, falls, smallest = ranking[0]
        gait.write_set_file(os.path.join(folder, CONFIRMED), best["set"],
                            "confirmed: %d falls in %d target runs, smallest margin %.2f; %s"
                            % (falls, runs * len(targets.KINDS), smallest, origin(best)))
    return ranking
