"""Coordinate ascent over a long kick set: each sweep tries every searched
key a step up and a step down (the two candidates kick side by side) and
keeps the better one when it beats the best so far. A kick hangs on its
balance so finely that CMA-ES over all the keys of a search loses most of
its candidates to falls and misses; one key at a time stays on the ridge.

Every candidate kicks with the ball at PLACES around its own place (in
units of the spread), and scores the mean of the kicks' scores: a kick is
kept only if it bears a ball not quite in place. Each candidate evaluated
is appended to <folder>/evaluations.jsonl; started again on the same folder,
the climb takes the logged results instead of kicking again and so goes on
where it stopped. The best set is <folder>/best.xml."""

import json
import os
import random
import sys

from optimizer import files

from . import kickset

LOG = "evaluations.jsonl"
BEST = "best.xml"
SETTINGS = "climb.json"
# Where the ball lies in a candidate's kicks, (ahead, inward) in units of
# the spread, off the candidate's own place: the place, nearer, farther,
# inward, outward.
PLACES = ((0, 0), (-1, 0), (1, 0), (0, 1), (0, -1))
# A ball in a climb lies at least this far ahead of the foot, metres.
LEAST_AHEAD = 0.0
# A step is kept when it scores at least this much better than the best.
IMPROVEMENT = 0.05
# The keys stepped and their steps (degrees, cycles, per second, metres):
# the swing and the back swing of the kicking leg, its foot's pitch and the
# place of the ball, which shape the foot's meeting with the ball; the
# support leg and the arms during the swing, which carry the body's share.
STEPS = {"lle5.4": 2, "lle5.3": 3, "lle3.4": 3, "lle4.4": 3, "lle3.3": 2, "lle4.3": 3, "lle1.4": 2, "lle2.4": 2,
         "lle6.4": 2, "Gain.4": 3, "Cycles.3": 1, "Cycles.4": 1, "rle3.4": 3, "rle4.4": 2, "rle5.4": 2,
         "lae1.4": 5, "rae1.4": 5, "lae1.3": 5, "rae1.3": 5, "Ball.0": 0.002, "Ball.1": 0.002}


def candidate_key(values):
    """What identifies a candidate in the log: its values, rounded."""
    return json.dumps(sorted((k, round(v, 6)) for k, v in values.items()))


def stepped(values, key, step):
    """`values` with `key` moved by `step`, kept inside its range."""
    moved = dict(values)
    if key.startswith("Cycles."):
        moved[key] = min(max(values[key] + step, kickset.CYCLES_RANGE[0]), kickset.CYCLES_RANGE[1])
    elif key.startswith("Gain."):
        moved[key] = min(max(values[key] + step, kickset.GAIN_RANGE[0]), kickset.GAIN_RANGE[1])
    elif key.startswith(kickset.BALL + "."):
        low, high = kickset.BALL_RANGES[int(key.split(".")[1])]
        moved[key] = min(max(values[key] + step, low), high)
    else:
        low, high = kickset.JOINT_RANGES[key.split(".")[0]]
        moved[key] = min(max(values[key] + step, low), high)
    return moved


def places(values, spread):
    """The (ahead, inward) of the ball in each of a candidate's kicks."""
    ahead, inward = kickset.ball_place(values)
    return [(max(LEAST_AHEAD, ahead + a * spread), inward + i * spread) for a, i in PLACES]


class Climb:
    def __init__(self, folder, evaluate, start, steps=None, seed=1, name="Climb", out=sys.stdout):
        """A climb in `folder` from the flat set `start` over `steps` ({key:
        step}, default STEPS); evaluate(candidates) gives (score, figures,
        error) per candidate, score None when it could not be judged; the
        best set is written as element `name`. A folder holding a climb goes
        on with that climb's start and steps."""
        self.folder = folder
        self.name = name
        self.evaluate = evaluate
        self.out = out
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, SETTINGS)
        if os.path.exists(path):
            with open(path) as f:
                settings = json.load(f)
        else:
            settings = {"start": start, "steps": steps or STEPS, "seed": seed}
            files.replace(path, json.dumps(settings, indent=1))
        self.start, self.steps, self.seed = settings["start"], settings["steps"], settings["seed"]
        unknown = [key for key in self.steps if key not in self.start]
        if unknown:
            raise KeyError("the start set lacks %s" % ", ".join(unknown))
        self.logged = {}
        log = os.path.join(folder, LOG)
        if os.path.exists(log):
            with open(log) as f:
                for line in f:
                    try:
                        record = json.loads(line)
                    except ValueError:
                        continue
                    self.logged[candidate_key(record["set"])] = record
        self.evaluated = 0

    def _results(self, candidates):
        """The record of each candidate, from the log or kicked now."""
        fresh = [c for c in candidates if candidate_key(c) not in self.logged]
        if fresh:
            with open(os.path.join(self.folder, LOG), "a") as log:
                for values, (score, figures, error) in zip(fresh, self.evaluate(fresh)):
                    record = {"set": values, "score": score, "figures": figures, "error": error}
                    self.logged[candidate_key(values)] = record
                    log.write(json.dumps(record) + "\n")
            self.evaluated += len(fresh)
        return [self.logged[candidate_key(c)] for c in candidates]

    def run(self, sweeps, describe=str):
        """Climbs until a sweep keeps no step or `sweeps` sweeps are done;
        the best record."""
        best, = self._results([self.start])
        if best["score"] is None:
            raise KeyError("the start set could not be judged: %s" % best["error"])
        print("start: score %.3f" % best["score"], file=self.out, flush=True)
        self._write(best)
        for sweep in range(sweeps):
            kept = False
            keys = sorted(self.steps)
            random.Random(self.seed + sweep).shuffle(keys)
            for key in keys:
                tried = self._results([stepped(best["set"], key, s) for s in (self.steps[key], -self.steps[key])])
                judged = [r for r in tried if r["score"] is not None]
                better = max(judged, key=lambda r: r["score"], default=None)
                if better is not None and better["score"] >= best["score"] + IMPROVEMENT:
                    best, kept = better, True
                    print("sweep %d: %s %g, score %.3f: %s" % (sweep, key, best["set"][key], best["score"],
                                                                describe(best["figures"])),
                          file=self.out, flush=True)
                    self._write(best)
            print("sweep %d done, best %.3f" % (sweep, best["score"]), file=self.out, flush=True)
            if not kept:
                break
        return best

    def _write(self, record):
        kickset.write_set_file(os.path.join(self.folder, BEST), record["set"], self.name,
                               "score %.3f of a coordinate climb" % record["score"])
