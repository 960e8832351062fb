"""CMA-ES over a getup set (tools/optimizer): each candidate gets up from the
back and from the belly (trial), each trial against its own sync server,
several at a time, and is scored by the seconds from the torso reaching the
ground to standing stably. The log, its replay and the settings are the
optimizer's; this adds the best set so far as configuration text in
<folder>/best.xml and, at the end, the centre of the last generation's
better half in <folder>/mean.xml."""

import json
import os
import sys

from optimizer import search as generic
from optimizer.search import SETTINGS, SearchError  # noqa: F401
from realserver.session import RunError

from . import keyframes, trial

BEST = "best.xml"
MEAN = "mean.xml"
# Seconds a trial counts when the robot does not stand stably within it,
# less up to PROGRESS_SECONDS for how near it came to standing (so that a
# search from sets that do not stand yet still finds its way), and what a
# fall after standing up adds.
NOT_STOOD_SECONDS = 6.0
PROGRESS_SECONDS = 2.0
FELL_AGAIN_SECONDS = 3.0


def trial_seconds(figures):
    """What one judged trial counts: the seconds from the ground to standing,
    with the penalties."""
    if figures["stood"] is None:
        return NOT_STOOD_SECONDS - PROGRESS_SECONDS * figures["progress"]
    return figures["stood"] + (FELL_AGAIN_SECONDS if figures["again"] else 0.0)


def summary(figures):
    """A candidate's figures as text."""
    return "; ".join("%s %s" % (side, ", ".join("%.2f s%s" % (t["stood"], " fell again" if t["again"] else "")
                                                if t["stood"] is not None else "not stood (%.2f)" % t["progress"]
                                                for t in trials))
                     for side, trials in figures["trials"].items())


class Search(generic.Search):
    def __init__(self, folder, location, robot_type=None, start=None, name=None, sides=trial.SIDES, joints=True,
                 runs=1, sigma=0.1, population=12, seed=1, workers=2, scheduler=None,
                 out=sys.stdout):
        """A new search in `folder` for robot type `robot_type` from the
        flat set `start` (written over the configuration's set `name` in
        every trial), searching the frames' durations and, with `joints`,
        their targets of the sequences of `sides` with `runs` trials per
        side; or the search already in the folder, whose settings then
        hold."""
        path = os.path.join(folder, SETTINGS)
        if os.path.exists(path):
            with open(path) as f:
                kept = json.load(f)
            start, setup = kept["start"], kept["setup"]
        else:
            if start is None or robot_type is None or name is None:
                raise SearchError("a new search needs a robot type and a start set")
            setup = {"type": robot_type, "name": name, "sides": list(sides), "joints": joints, "runs": runs}
        space = keyframes.searched(start, setup["sides"], setup["joints"])
        super().__init__(folder, space, start=start, setup=setup, sigma=sigma,
                         population=population, seed=seed, unjudged_score=-NOT_STOOD_SECONDS, out=out)
        self.location = location
        self.workers = workers
        self.scheduler = scheduler

    def run(self, generations):
        """Runs until `generations` generations are complete; returns the best record."""
        best = super().run(generations, self._get_up, on_best=self._keep_best, describe=summary)
        mean = self.mean_set()
        if mean is not None:
            keyframes.write_set_file(os.path.join(self.folder, MEAN), mean, self.setup["name"],
                                     "mean of the better half of generation %d" % (generations - 1))
        return best

    def _keep_best(self, record):
        figures = record["figures"]
        keyframes.write_set_file(os.path.join(self.folder, BEST), record["set"], self.setup["name"],
                                 "score %.3f, generation %d, robot type %d: %s"
                                 % (record["score"], record["generation"], self.setup["type"],
                                    summary(figures) if figures else record["error"]))

    def _get_up(self, candidates, generation=None):
        plans = [(c, side) for c in candidates for side in self.setup["sides"] for _ in range(self.setup["runs"])]
        outcomes = trial.run_trials(self.location, [
            (side, trial.settings(side, self.setup["type"],
                                  keyframes.settings(c, self.setup["name"], self.setup["type"])))
            for c, side in plans], self.workers, scheduler=self.scheduler)
        judged = {}
        for (candidate, side), figures in zip(plans, outcomes):
            judged.setdefault(id(candidate), []).append((side, figures))
        results = []
        for candidate in candidates:
            trials = judged[id(candidate)]
            error = next((str(f) for _, f in trials if isinstance(f, RunError)), None)
            if error is None:
                error = next(("the fall from the %s landed on the %s" % (side, f["landed"])
                              for side, f in trials if f["landed"] != side), None)
            if error is None:
                refused = next((f["errors"] for _, f in trials if "(Getup) ERROR" in f["errors"]), None)
                if refused:
                    raise SearchError("the player refused a candidate set: " + refused.strip())
            if error is not None:
                results.append((None, None, error))
                continue
            figures = {"trials": {}}
            for side, f in trials:
                figures["trials"].setdefault(side, []).append(
                    {key: f[key] for key in ("stood", "again", "ground", "progress")})
            seconds = [trial_seconds(f) for _, f in trials]
            results.append((-sum(seconds) / len(seconds), figures, None))
        return results
