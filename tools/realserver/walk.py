"""One player running the walk test (a fixed step or a course of legs, see
/Vorant/WalkTest in the configuration) against its own fresh sync server,
judged by the true poses; several such runs side by side."""

import math
import threading
import time

from . import server as servers
from .monitor import Monitor
from .player import Player
from .track import Track

# Wall seconds to see the beam move a robot before taking it as beamed.
BEAM_SECONDS = 5.0


def walk_settings(forward=0.0, lateral=0.0, rotation=0.0, course=None, gait=None):
    """Configuration values of a walk test: the fixed step, or a course text
    ("8 0.1 0 0; 3 stop"); `gait` more values, e.g. a gait set."""
    settings = {"/Vorant/WalkTest/Enabled": "True", "/Vorant/WalkTest/Forward": forward,
                "/Vorant/WalkTest/Lateral": lateral, "/Vorant/WalkTest/Rotation": rotation,
                "/Vorant/WalkTest/Course": course or "None"}
    settings.update(gait or {})
    return settings


class WalkError(RuntimeError):
    """The run could not be judged: the server did not start or crashed,
    the game clock stood still, the player ended."""


class WalkResult:
    def __init__(self, track, errors, statistics):
        self.track = track
        self.errors = errors            # the player's standard error
        self.statistics = statistics    # its cycle statistics, or None


def _wait(monitor, condition, seconds, what):
    if not monitor.wait_until(condition, seconds):
        raise WalkError("%s within %g s" % (what, seconds))


def run_walk(location, settings, seconds, unum=2, wall_timeout=None, stop=None):
    """Starts a sync server and one player with `settings`, waits until the
    player has beamed to its position, switches to play-on and records
    `seconds` of game time. Everything started is stopped before returning;
    setting the event `stop` ends the run early with a WalkError."""
    server = servers.Server(location, sync=True)
    try:
        monitor = Monitor(server.monitor_port)
        try:
            player = Player(server, unum, settings=settings)
            try:
                return _record(server, monitor, player, seconds, unum, wall_timeout, stop)
            finally:
                player.stop()
                player.cleanup()
        finally:
            monitor.close()
    finally:
        server.stop()


def _record(server, monitor, player, seconds, unum, wall_timeout, stop):
    _wait(monitor, lambda s: s.pose("left", unum) is not None, 30.0, "the robot did not appear")
    first = monitor.scene.pose("left", unum)
    # The player beams 0.5 s after its first perception; then it settles.
    # The monitor's samples can be far apart on a busy machine: a robot
    # first seen already beamed never moves, so after a few seconds it is
    # taken as beamed where it stands.
    monitor.wait_until(lambda s: math.hypot(s.pose("left", unum).x - first.x, s.pose("left", unum).y - first.y) > 0.1,
                       BEAM_SECONDS)
    monitor.wait_until(lambda s: False, 1.0)
    monitor.set_play_mode("PlayOn")
    track = Track()
    start = monitor.scene.game_time() or 0.0
    deadline = time.monotonic() + (wall_timeout if wall_timeout is not None else 60.0 + 10.0 * seconds)
    while (monitor.scene.game_time() or 0.0) < start + seconds:
        if time.monotonic() > deadline:
            raise WalkError("the game clock did not advance by %g s in time" % seconds)
        if stop is not None and stop.is_set():
            raise WalkError("stopped")
        if not monitor.poll(0.05, on_message=lambda scene: track.add(scene.game_time(), scene.pose("left", unum))):
            raise WalkError("the server went away%s" % (" (physics crash)" if server.crashed() else ""))
    if not player.running():
        raise WalkError("the player ended during the walk (status %s): %s"
                        % (player.process.returncode, player.errors().strip()[-500:]))
    player.stop()
    return WalkResult(track, player.errors(), player.statistics())


def run_walks(location, runs, workers):
    """runs: [(settings, seconds)]; at most `workers` at a time. Returns one
    WalkResult or WalkError per run, in order. An interrupt (Ctrl-C) stops
    the runs under way, and their servers and players, before it goes on."""
    results = [None] * len(runs)
    pending = list(enumerate(runs))
    lock = threading.Lock()
    stop = threading.Event()

    def work():
        while not stop.is_set():
            with lock:
                if not pending:
                    return
                index, (settings, seconds) = pending.pop(0)
            try:
                results[index] = run_walk(location, settings, seconds, stop=stop)
            except (WalkError, servers.ServerError, OSError) as error:
                results[index] = WalkError(str(error))

    threads = [threading.Thread(target=work) for _ in range(max(1, min(workers, len(runs))))]
    for thread in threads:
        thread.start()
    try:
        for thread in threads:
            while thread.is_alive():
                thread.join(0.2)
    finally:
        stop.set()
        for thread in threads:
            thread.join()
    return results
