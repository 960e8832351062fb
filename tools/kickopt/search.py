"""CMA-ES over the long kick's key-frame set (tools/optimizer): each
generation's candidates kick in parallel, each player against its own sync
server, and are judged from the true scene. The log, its replay and the
settings are the optimizer's; this adds the best set so far as
configuration text in <folder>/best.xml and, at the end, the centre of the
last generation's better half in <folder>/mean.xml."""

import json
import os
import sys

from optimizer import search as generic
from optimizer.search import SearchError, origin  # noqa: F401
from realserver.session import RunError

from . import kickset, score, trial

BEST = "best.xml"
MEAN = "mean.xml"
# Where a candidate's runs put the ball, in units of the jitter, off the
# candidate's own place (ahead, inward): run r takes OFFSETS[r], cycling;
# the first is the place itself, then nearer the foot (the side on which
# a kick fails first) inward and outward, then further.
OFFSETS = ((0, 0), (-1, 1), (-1, -1), (1, 1), (1, -1))
# A jittered ball lies at least this far ahead of the foot, metres.
LEAST_AHEAD = 0.002


def set_name(robot_type):
    return "Type%d" % robot_type


class Search(generic.Search):
    def __init__(self, folder, location, start=None, robot_type=0, search="kick", runs=1,
                 fall_penalty=score.FALL_PENALTY, jitter=0.0, sigma=0.1, population=16, seed=1, workers=2,
                 scheduler=None, out=sys.stdout):
        """A new search in `folder` for robot type `robot_type` of the
        parameters kickset.SEARCHES[search] from the flat set `start`, each
        candidate kicking `runs` times with the left foot, the ball of each
        run `jitter` metres off its place as OFFSETS say, a fall costing
        `fall_penalty` (score.score); the score is the runs' mean. Or the
        search already there, whose settings then hold."""
        setup = {"type": robot_type, "search": search, "runs": runs, "fall_penalty": fall_penalty,
                 "jitter": jitter}
        path = os.path.join(folder, generic.SETTINGS)
        if os.path.exists(path):
            with open(path) as f:
                settings = json.load(f)
            start, setup = settings["start"], settings["setup"]
        elif start is None:
            raise SearchError("a new search needs a start set")
        super().__init__(folder, kickset.searched(start, setup["search"]), start=start, setup=setup, sigma=sigma,
                         population=population, seed=seed, unjudged_score=-score.FALL_PENALTY, out=out)
        self.location = location
        self.workers = workers
        self.scheduler = scheduler
        self.robot_type = self.setup["type"]
        self.runs = self.setup["runs"]
        self.fall_penalty = self.setup["fall_penalty"]
        self.jitter = self.setup.get("jitter", 0.0)

    def run(self, generations):
        best = super().run(generations, self._kick, on_best=self._keep_best, describe=describe)
        mean = self.mean_set()
        if mean is not None:
            kickset.write_set_file(os.path.join(self.folder, MEAN), mean, set_name(self.robot_type),
                                   "mean of the better half of generation %d" % (generations - 1))
        return best

    def _keep_best(self, record):
        kickset.write_set_file(os.path.join(self.folder, BEST), record["set"], set_name(self.robot_type),
                               "score %.3f, generation %d, robot type %d: %s"
                               % (record["score"], record["generation"], self.robot_type,
                                  describe(record["figures"]) if record["figures"] else record["error"]))

    def _kick(self, candidates, _generation):
        plan = [(trial.kick_settings("long-left", self.robot_type, more=kickset.settings(c, self.robot_type)), "left",
                 self.ball_place(c, run)) for c in candidates for run in range(self.runs)]
        outcomes = trial.run_kicks(self.location, plan, self.workers, scheduler=self.scheduler)
        results = []
        for i in range(len(candidates)):
            kicks = outcomes[i * self.runs:(i + 1) * self.runs]
            errors = [k for k in kicks if isinstance(k, RunError)]
            if errors:
                results.append((None, None, str(errors[0])))
                continue
            figures = [k.as_dict() for k in kicks]
            results.append((sum(score.score(f, self.fall_penalty) for f in figures) / len(figures),
                            {"kicks": figures}, None))
        return results

    def ball_place(self, candidate, run):
        """(ahead, inward) of the ball in run `run` of `candidate`."""
        ahead, inward = kickset.ball_place(candidate)
        off_ahead, off_inward = OFFSETS[run % len(OFFSETS)]
        return max(LEAST_AHEAD, ahead + off_ahead * self.jitter), inward + off_inward * self.jitter


def describe(figures):
    return "; ".join(trial.Kick.describe(f) for f in figures["kicks"])
