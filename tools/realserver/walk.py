"""One player running the walk test (a fixed step or a course of legs, see
/Vorant/WalkTest in the configuration) against its own fresh sync server,
judged by the true poses; several such runs side by side."""

from . import dispatch
from .session import RunError, run_session
from .track import Track


def walk_settings(forward=0.0, lateral=0.0, rotation=0.0, course=None, gait=None):
    """Configuration values of a walk test: the fixed step, or a course text
    ("8 0.1 0 0; 3 stop"); `gait` more values, e.g. a gait set."""
    settings = {"/Vorant/WalkTest/Enabled": "True", "/Vorant/WalkTest/Forward": forward,
                "/Vorant/WalkTest/Lateral": lateral, "/Vorant/WalkTest/Rotation": rotation,
                "/Vorant/WalkTest/Course": course or "None"}
    settings.update(gait or {})
    return settings


class WalkResult:
    def __init__(self, track, errors, statistics):
        self.track = track
        self.errors = errors            # the player's standard error
        self.statistics = statistics    # its cycle statistics, or None


def run_walk(location, settings, seconds, unum=2, wall_timeout=None, stop=None):
    """The walk of `seconds` of game time from play-on: the robot's track."""
    track = Track()
    result = run_session(location, settings, seconds,
                         lambda scene: track.add(scene.game_time(), scene.pose("left", unum)), unum=unum,
                         wall_timeout=wall_timeout, stop=stop)
    return WalkResult(track, result.errors, result.statistics)


def walk_task(location, stop, settings, seconds, unum=2):
    return run_walk(location, settings, seconds, unum=unum, stop=stop)


def run_walks(location, runs, workers, scheduler=None):
    """runs: [(settings, seconds)] or [(settings, seconds, unum)]; at most
    `workers` at a time, or on the cluster of `scheduler` (dispatch).
    Returns one WalkResult or RunError per run, in order."""
    return dispatch.run(location, [(walk_task, tuple(run)) for run in runs], workers, scheduler)
