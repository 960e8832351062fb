"""Where runs go: a local pool of threads, or the workers of a Dask
distributed cluster (`scheduler`, "tcp://HOST:8786").

A run is a call function(location, stop, *args) of a module-level function
of a module under tools/, with arguments that are plain data (numbers,
strings, lists, dicts). `location` is the server found where the run goes,
`stop` an event that ends it early (None on a cluster). On a cluster the
task carries the repository's path and the function's name: every worker
imports the function from the checkout at that same path on its machine
and runs the player built there, so that each machine needs the same
checkout and build at the same path. A run's result, or the RunError that
kept it from a result, comes back in the order of the calls wherever it ran.
"""

import importlib
import threading

from . import server as servers
from .session import FAILURES, RunError, run_parallel

_clients = {}   # scheduler address -> distributed.Client, one per process


def run(location, calls, workers, scheduler=None, on_result=None):
    """calls: [(function, args)]. With `scheduler` on that cluster, else at
    most `workers` at a time here. on_result(index, result) is called as
    each run ends, one call at a time. Returns the results in order."""
    if scheduler:
        return _run_on_cluster(scheduler, calls, on_result)
    lock = threading.Lock()

    def job(index, function, args):
        def run_one(stop):
            try:
                result = function(location, stop, *args)
            except FAILURES as error:
                result = RunError(str(error))
            if on_result is not None:
                with lock:
                    on_result(index, result)
            return result
        return run_one

    return run_parallel([job(index, function, args) for index, (function, args) in enumerate(calls)], workers)


def run_here(module, name, args):
    """A run on a cluster's worker: the function found by name, the server
    found on this machine."""
    location, why = servers.locate()
    if location is None:
        return RunError("no server on this worker: %s" % why)
    try:
        return getattr(importlib.import_module(module), name)(location, None, *args)
    except FAILURES as error:
        return RunError(str(error))


def _task(repository, module, name, args):
    """The task a worker runs. Defined inside this function it is sent by
    value: a worker can unpickle it before it knows where tools/ is."""
    def task():
        import importlib
        import os
        import sys

        tools = os.path.join(repository, "tools")
        if tools not in sys.path:
            sys.path.insert(0, tools)
        return importlib.import_module("realserver.dispatch").run_here(module, name, args)
    return task


def client(scheduler):
    """The process's client of the cluster at `scheduler`."""
    import distributed

    if scheduler not in _clients:
        _clients[scheduler] = distributed.Client(scheduler, timeout="30s")
    return _clients[scheduler]


def close(scheduler):
    """Closes this process's client of the cluster at `scheduler`, if any."""
    found = _clients.pop(scheduler, None)
    if found is not None:
        found.close()


def _run_on_cluster(scheduler, calls, on_result):
    import distributed

    cluster = client(scheduler)
    unnamed = [function for function, _ in calls if function.__module__ == "__main__"]
    if unnamed:
        raise ValueError("%s is not importable by a worker: put it in a module under tools/" % unnamed[0].__name__)
    futures = [cluster.submit(_task(servers.REPOSITORY, function.__module__, function.__name__, list(args)),
                              pure=False) for function, args in calls]
    index_of = {future.key: index for index, future in enumerate(futures)}
    results = [None] * len(futures)
    try:
        for future in distributed.as_completed(futures):
            index = index_of[future.key]
            try:
                results[index] = future.result()
            except Exception as error:  # noqa: BLE001 - a worker's failure of any kind is this run's error
                results[index] = RunError("on the cluster: %s: %s" % (type(error).__name__, error))
            if on_result is not None:
                on_result(index, results[index])
    finally:
        cluster.cancel([f for f in futures if not f.done()])
    return results
