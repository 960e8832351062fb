"""One player against its own fresh sync server, from its beam through a
stretch of play-on, with every monitor message handed to the caller; and
several such sessions side by side."""

import math
import threading
import time

from . import server as servers
from .monitor import Monitor
from .player import Player

# Wall seconds to see the beam move a robot before taking it as beamed.
BEAM_SECONDS = 5.0


class RunError(RuntimeError):
    """The run could not be judged: the server did not start or crashed,
    the game clock stood still, the player ended."""


class SessionResult:
    def __init__(self, errors, output, statistics):
        self.errors = errors            # the player's standard error
        self.output = output            # its standard output
        self.statistics = statistics    # its cycle statistics, or None


def _wait(monitor, condition, seconds, what):
    if not monitor.wait_until(condition, seconds):
        raise RunError("%s within %g s" % (what, seconds))


def run_session(location, settings, seconds, on_message, unum=2, on_play_on=None, wall_timeout=None, stop=None,
                until=None):
    """Starts a sync server and one player with `settings`, waits until the
    player has beamed to its position and settled, switches to play-on,
    calls on_play_on(monitor) once, then on_message(scene) for every monitor
    message of `seconds` of game time, or until until(scene) holds after a
    message. Everything started is stopped before returning; setting the
    event `stop` ends the run early with a RunError."""
    server = servers.Server(location, sync=True)
    try:
        monitor = Monitor(server.monitor_port)
        try:
            player = Player(server, unum, settings=settings)
            try:
                return _play(server, monitor, player, seconds, on_message, unum, on_play_on, wall_timeout, stop,
                             until)
            finally:
                player.stop()
                player.cleanup()
        finally:
            monitor.close()
    finally:
        server.stop()


def _play(server, monitor, player, seconds, on_message, unum, on_play_on, wall_timeout, stop, until):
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
    if on_play_on is not None:
        on_play_on(monitor)
    start = monitor.scene.game_time() or 0.0
    deadline = time.monotonic() + (wall_timeout if wall_timeout is not None else 60.0 + 10.0 * seconds)
    ended = []

    def message(scene):
        on_message(scene)
        if until is not None and not ended and until(scene):
            ended.append(True)

    while (monitor.scene.game_time() or 0.0) < start + seconds and not ended:
        if time.monotonic() > deadline:
            raise RunError("the game clock did not advance by %g s in time" % seconds)
        if stop is not None and stop.is_set():
            raise RunError("stopped")
        if not monitor.poll(0.05, on_message=message):
            raise RunError("the server went away%s" % (" (physics crash)" if server.crashed() else ""))
    if not player.running():
        raise RunError("the player ended during the run (status %s): %s"
                       % (player.process.returncode, player.errors().strip()[-500:]))
    player.stop()
    return SessionResult(player.errors(), player.output(), player.statistics())


# What ends one run without ending the others.
FAILURES = (RunError, servers.ServerError, OSError)


def run_parallel(jobs, workers):
    """jobs: [job(stop event) -> result]; at most `workers` at a time.
    Returns each job's result, or the RunError (or OSError, ServerError) it
    raised, in order. An interrupt (Ctrl-C) stops the runs under way, and
    their servers and players, before it goes on."""
    results = [None] * len(jobs)
    pending = list(enumerate(jobs))
    lock = threading.Lock()
    stop = threading.Event()

    def work():
        while not stop.is_set():
            with lock:
                if not pending:
                    return
                index, job = pending.pop(0)
            try:
                results[index] = job(stop)
            except FAILURES as error:
                results[index] = RunError(str(error))

    threads = [threading.Thread(target=work) for _ in range(max(1, min(workers, len(jobs))))]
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
