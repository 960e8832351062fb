"""CMA-ES over the gait set. Each generation's candidates walk the course in
parallel, each player against its own sync server; runs are judged in game
time. Every finished run is appended to <folder>/evaluations.jsonl; the
search's settings are in <folder>/settings.json. Starting again on the same
folder replays the log through a CMA-ES seeded alike, which asks for the same
candidates again, so the search resumes where it stopped without running
anything twice. The best set so far is kept in <folder>/best.xml."""

import json
import os
import sys
import time

import numpy
from cmaes import CMA

from realserver.walk import WalkError, run_walks, walk_settings

from . import course as courses
from . import gait, targets

SETTINGS = "settings.json"
LOG = "evaluations.jsonl"
BEST = "best.xml"
CONFIRMED = "confirmed.xml"
MEAN = "mean.xml"
# Score of a run that could not be judged twice over (server crash, ...).
UNJUDGED_SCORE = -courses.FALL_PENALTY


class SearchError(RuntimeError):
    pass


class Search:
    def __init__(self, folder, location, start=None, course=None, sigma=0.15, population=12, seed=1,
                 workers=3, out=sys.stdout):
        """A new search in `folder` (start: the set {key: value} to begin
        from, course: a courses.Course), or the one already there, whose
        settings then hold and `start`, `course`, `sigma`, `population` and
        `seed` are ignored."""
        self.folder = folder
        self.location = location
        self.workers = workers
        self.out = out
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, SETTINGS)
        if os.path.exists(path):
            with open(path) as f:
                self.settings = json.load(f)
            if self.settings.get("searched") != [list(p) for p in gait.SEARCHED]:
                raise SearchError("%s was written for other searched parameters; use a new folder" % path)
        else:
            if start is None or course is None:
                raise SearchError("a new search needs a start set and a course")
            self.settings = {"start": start, "course": course.as_dict(), "sigma": sigma,
                             "population": population, "seed": seed,
                             "searched": [list(p) for p in gait.SEARCHED]}
            with open(path + ".tmp", "w") as f:
                json.dump(self.settings, f, indent=1)
            os.replace(path + ".tmp", path)
        try:
            self.course = courses.Course.from_dict(self.settings["course"])
        except TypeError:
            raise SearchError("%s holds a course of another version; use a new folder" % path)
        self.start = self.settings["start"]
        if sorted(self.start) != sorted(gait.KEYS):
            raise SearchError("the start set in %s has keys %s, a gait set has %s"
                              % (path, ", ".join(sorted(self.start)), ", ".join(gait.KEYS)))
        self.records = self._read_log()
        self.best = max((r for r in self.records), key=lambda r: r["score"], default=None)
        self.started = time.monotonic()
        self.evaluated = 0

    def _read_log(self):
        """The logged runs; a line cut off when the search was stopped
        mid-write is dropped from the log (its run is repeated)."""
        path = os.path.join(self.folder, LOG)
        records = []
        if not os.path.exists(path):
            return records
        with open(path) as f:
            lines = f.readlines()
        for number, line in enumerate(lines, 1):
            try:
                records.append(json.loads(line))
            except ValueError:
                print("%s line %d unreadable, its run is repeated" % (path, number), file=self.out)
        if len(records) != len(lines):
            with open(path + ".tmp", "w") as f:
                f.writelines(json.dumps(r) + "\n" for r in records)
            os.replace(path + ".tmp", path)
        return records

    def _append(self, record):
        with open(os.path.join(self.folder, LOG), "a") as f:
            f.write(json.dumps(record) + "\n")

    def optimizer(self):
        s = self.settings
        dimension = len(gait.SEARCHED)
        bounds = numpy.array([[0.0, 1.0]] * dimension)
        return CMA(mean=numpy.array(gait.to_unit(self.start)), sigma=s["sigma"], bounds=bounds, seed=s["seed"],
                   population_size=s["population"])

    def run(self, generations):
        """Runs until `generations` generations are complete; returns the best record."""
        optimizer = self.optimizer()
        done = {(r["generation"], r["index"]): r for r in self.records}
        records = []
        for generation in range(generations):
            points = [optimizer.ask() for _ in range(optimizer.population_size)]
            records = [done.get((generation, i)) for i in range(len(points))]
            for i, record in enumerate(records):
                if record is not None and not numpy.allclose(record["point"], points[i], atol=1e-9):
                    raise SearchError("the log of %s does not replay (generation %d, run %d): "
                                      "it was written by another version; use a new folder"
                                      % (self.folder, generation, i))
            missing = [i for i, r in enumerate(records) if r is None]
            if missing:
                for i, record in zip(missing, self._evaluate(generation, [points[i] for i in missing], missing)):
                    records[i] = record
            optimizer.tell([(points[i], -records[i]["score"]) for i in range(len(points))])
        if records:
            # Where the last generation centres: less exposed to one lucky run than the best.
            better = sorted(records, key=lambda r: -r["score"])[:max(1, len(records) // 2)]
            centre = numpy.mean([r["point"] for r in better], axis=0)
            gait.write_set_file(os.path.join(self.folder, MEAN), gait.from_unit(centre, self.start),
                                "mean of the better half of generation %d" % (generations - 1))
        return self.best

    def _evaluate(self, generation, points, indices):
        candidates = [gait.from_unit(p, self.start) for p in points]
        runs = [(walk_settings(course=self.course.text(), gait=gait.settings(c)), self.course.seconds())
                for c in candidates]
        results = self._run_judged(runs)
        records = []
        for i, point, values, (figures, error) in zip(indices, points, candidates, results):
            record = {"generation": generation, "index": i, "point": [float(u) for u in point], "set": values,
                      "score": figures["score"] if figures else UNJUDGED_SCORE, "figures": figures,
                      "error": error}
            self._append(record)
            records.append(record)
            self.records.append(record)
            self.evaluated += 1
            if self.best is None or record["score"] > self.best["score"]:
                self.best = record
                gait.write_set_file(os.path.join(self.folder, BEST), values,
                                    "score %.3f, generation %d: %s" % (record["score"], generation,
                                                                      courses.summary(figures) if figures else error))
            self._progress(record)
        return records

    def _run_judged(self, runs):
        """(figures, None) or (None, why) per run; a run that cannot be
        judged is tried once more."""
        results = [None] * len(runs)
        todo = list(range(len(runs)))
        for attempt in range(2):
            outcomes = run_walks(self.location, [runs[i] for i in todo], self.workers)
            retry = []
            for i, outcome in zip(todo, outcomes):
                if isinstance(outcome, WalkError):
                    results[i] = (None, str(outcome))
                    retry.append(i)
                elif "(Walk) ERROR: gait set" in outcome.errors:
                    raise SearchError("the player refused a candidate set: " + outcome.errors.strip())
                else:
                    results[i] = (courses.judge(self.course, outcome.track), None)
            todo = retry
            if not todo:
                break
        return results

    def _progress(self, record):
        minutes, seconds = divmod(int(time.monotonic() - self.started), 60)
        what = courses.summary(record["figures"]) if record["figures"] else "not judged: " + record["error"]
        print("[generation %d, run %d | %d runs this session, %d logged | %d:%02d] score %.3f (%s); best %.3f"
              % (record["generation"], record["index"], self.evaluated, len(self.records), minutes, seconds,
                 record["score"], what, self.best["score"]), file=self.out, flush=True)


def distinct_best(records, count):
    """The `count` best judged sets, each once, best first."""
    chosen = []
    for record in sorted((r for r in records if r["figures"]), key=lambda r: -r["score"]):
        if all(record["set"] != c["set"] for c in chosen):
            chosen.append(record)
        if len(chosen) == count:
            break
    return chosen


def confirm(folder, location, count, runs, workers, out=sys.stdout):
    """Walks the target runs (targets.KINDS, `runs` of each, 30 s) with the
    `count` best sets of the search in `folder`; the set with the fewest
    falls, then the largest smallest margin over its targets, is written to
    <folder>/confirmed.xml. Returns [(record, falls, smallest margin)],
    best first."""
    search = Search(folder, location, workers=workers, out=out)
    candidates = distinct_best(search.records, count)
    mean = os.path.join(folder, MEAN)
    if os.path.exists(mean):
        candidates.insert(0, {"generation": None, "index": None, "score": None, "set": gait.read_set_file(mean)})
    plan = [(c, kind) for c in candidates for kind in targets.KINDS for _ in range(runs)]
    outcomes = run_walks(location, [targets.run_settings(kind, gait.settings(c["set"])) for c, kind in plan],
                         workers)
    judged = {}
    for (candidate, kind), outcome in zip(plan, outcomes):
        figures = outcome if isinstance(outcome, WalkError) else targets.judge(kind, outcome.track)
        judged.setdefault(id(candidate), []).append((kind, figures))
    ranking = []
    for number, candidate in enumerate(candidates, 1):
        results = judged[id(candidate)]
        falls = sum(1 for kind, f in results if isinstance(f, WalkError) or f["fall"] is not None)
        smallest = min(targets.margin(kind, f) for kind, f in results)
        ranking.append((candidate, falls, smallest))
        print("candidate %d (%s): %d falls, smallest margin %.2f" % (number, origin(candidate), falls, smallest),
              file=out)
        for kind, figures in results:
            text = "not judged: %s" % figures if isinstance(figures, WalkError) else targets.describe(kind, figures)
            print("    %-10s %s" % (kind, text), file=out)
    ranking.sort(key=lambda r: (r[1], -r[2]))
    if ranking:
        best, falls, smallest = ranking[0]
        gait.write_set_file(os.path.join(folder, CONFIRMED), best["set"],
                            "confirmed: %d falls in %d target runs, smallest margin %.2f; %s"
                            % (falls, runs * len(targets.KINDS), smallest, origin(best)))
    return ranking


def origin(candidate):
    if candidate["generation"] is None:
        return "the search's mean"
    return "generation %d, run %d, score %.3f" % (candidate["generation"], candidate["index"], candidate["score"])
