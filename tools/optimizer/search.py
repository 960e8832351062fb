"""CMA-ES over a parameter space. Each generation's candidates are evaluated
together (the caller runs them in parallel, each player against its own sync
server). Every finished run is appended to <folder>/evaluations.jsonl and the
search's settings are kept in <folder>/settings.json. Started again on the
same folder, the log is replayed through a CMA-ES seeded alike, which asks
for the same candidates again: the search goes on where it stopped without
running anything twice."""

import json
import os
import sys
import time

import numpy
from cmaes import CMA

from optimizer import files

SETTINGS = "settings.json"
LOG = "evaluations.jsonl"


class SearchError(RuntimeError):
    pass


class Search:
    def __init__(self, folder, space, start=None, setup=None, sigma=0.15, population=12, seed=1,
                 unjudged_score=-3.0, out=sys.stdout):
        """A new search in `folder` from the set `start` ({key: value}, every
        searched key among them), `setup` saying what is evaluated (any
        JSON value: a course, a robot type, ...); or the search already in the
        folder, whose settings then hold and `start`, `setup`, `sigma`,
        `population` and `seed` are ignored. A run that could not be judged
        twice scores `unjudged_score`."""
        self.folder = folder
        self.space = space
        self.unjudged_score = unjudged_score
        self.out = out
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, SETTINGS)
        if os.path.exists(path):
            with open(path) as f:
                self.settings = json.load(f)
            if self.settings.get("searched") != space.describe():
                raise SearchError("%s was written for other searched parameters; use a new folder" % path)
        else:
            if start is None:
                raise SearchError("a new search needs a start set")
            self.settings = {"start": start, "setup": setup, "sigma": sigma, "population": population,
                             "seed": seed, "searched": space.describe()}
            files.replace(path, json.dumps(self.settings, indent=1))
        self.start = self.settings["start"]
        self.setup = self.settings.get("setup")
        missing = [key for key in space.keys() if key not in self.start]
        if missing:
            raise SearchError("the start set in %s lacks %s" % (path, ", ".join(missing)))
        self.records = self._read_log()
        self.best = max(self.records, key=lambda r: r["score"], default=None)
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
            files.replace(path, "".join(json.dumps(r) + "\n" for r in records))
        return records

    def _append(self, record):
        with open(os.path.join(self.folder, LOG), "a") as f:
            f.write(json.dumps(record) + "\n")

    def optimizer(self):
        s = self.settings
        bounds = numpy.array([[0.0, 1.0]] * len(self.space))
        return CMA(mean=numpy.array(self.space.to_unit(self.start)), sigma=s["sigma"], bounds=bounds,
                   seed=s["seed"], population_size=s["population"])

    def run(self, generations, evaluate, on_best=None, describe=str):
        """Runs until `generations` generations are complete; returns the best
        record ({"generation", "index", "point", "set", "score", "figures",
        "error"}). evaluate([set, ...], generation) gives (score, figures, error) per set:
        figures a JSON-able record of the run or None, error why it could not
        be judged or None; such runs are evaluated once more. on_best(record)
        is called for each new best; describe(figures) is the progress text."""
        self.last_generation = []
        optimizer = self.optimizer()
        done = {(r["generation"], r["index"]): r for r in self.records}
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
                fresh = self._evaluate(generation, [points[i] for i in missing], missing, evaluate, on_best,
                                       describe)
                for i, record in zip(missing, fresh):
                    records[i] = record
            optimizer.tell([(points[i], -records[i]["score"]) for i in range(len(points))])
            self.last_generation = records
        return self.best

    def mean_set(self):
        """The centre of the better half of the last generation run: less
        exposed to one lucky run than the best; None before a generation."""
        records = self.last_generation
        if not records:
            return None
        better = sorted(records, key=lambda r: -r["score"])[:max(1, len(records) // 2)]
        return self.space.from_unit(numpy.mean([r["point"] for r in better], axis=0), self.start)

    def _evaluate(self, generation, points, indices, evaluate, on_best, describe):
        candidates = [self.space.from_unit(p, self.start) for p in points]
        results = list(evaluate(candidates, generation))
        again = [i for i, (_, _, error) in enumerate(results) if error is not None]
        if again:
            for i, result in zip(again, evaluate([candidates[i] for i in again], generation)):
                results[i] = result
        records = []
        for i, point, values, (score, figures, error) in zip(indices, points, candidates, results):
            record = {"generation": generation, "index": i, "point": [float(u) for u in point], "set": values,
                      "score": score if error is None else self.unjudged_score, "figures": figures,
                      "error": error}
            self._append(record)
            records.append(record)
            self.records.append(record)
            self.evaluated += 1
            if self.best is None or record["score"] > self.best["score"]:
                self.best = record
                if on_best is not None:
                    on_best(record)
            self._progress(record, describe)
        return records

    def _progress(self, record, describe):
        minutes, seconds = divmod(int(time.monotonic() - self.started), 60)
        what = describe(record["figures"]) if record["figures"] else "not judged: " + record["error"]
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


def origin(candidate):
    if candidate.get("generation") is None:
        return "the search's mean"
    return "generation %d, run %d, score %.3f" % (candidate["generation"], candidate["index"], candidate["score"])
