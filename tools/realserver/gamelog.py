"""Game logs: the monitor stream kept in the server's own monitor format,
one monitor message a line, as the server writes its game log. A log whose
name ends in .gz or .xz is compressed on the fly, on writing and reading.

    GameLog(path, every=1)   writes the messages handed to it; with every=N
                             only every Nth update is kept, the ones left out
                             folded into the next kept one so the log stays
                             complete (a lighter log for a long game)
    messages(path)           the messages of a log, one at a time
    session_path(name)       where a session records when TARNWICK_GAMELOG_DIR
                             asks every session of the harness to record

A monitor records when it is given a GameLog (Monitor(..., gamelog=...));
without one, it records to session_path() when the environment asks for it.
"""

import gzip
import itertools
import json
import lzma
import os
import re
import threading
import time

from .scene import HEADER_VALUES, UPDATE_NODES, split_message

DIRECTORY_VARIABLE = "TARNWICK_GAMELOG_DIR"

_numbers = itertools.count(1)
_label = {"name": "session"}
_label_lock = threading.Lock()


def open_log(path, mode):
    """The log as a text file ("r" or "w"), compressed by its name's ending.
    The compression levels keep up with a live game of 22 robots (1.4 MB a
    second): xz at its default managed 0.8 MB/s, at level 1 11 MB/s
    (4 times smaller), gzip at level 6 20 MB/s (3.9 times smaller)."""
    text = {"encoding": "latin-1", "newline": "\n"}
    if path.endswith(".gz"):
        return gzip.open(path, mode + "t", compresslevel=6, **text)
    if path.endswith(".xz"):
        return lzma.open(path, mode + "t", **(dict(text, preset=1) if mode == "w" else text))
    return open(path, mode, **text)


def messages(path):
    with open_log(path, "r") as log:
        for line in log:
            line = line.rstrip("\n")
            if line:
                yield line


def name_sessions(name):
    """Names the logs of the sessions that follow (a test case's id, say)."""
    with _label_lock:
        _label["name"] = re.sub(r"[^\w.-]+", "_", name)


def session_path(name=None):
    """A fresh log path in TARNWICK_GAMELOG_DIR, or None when it is not set."""
    folder = os.environ.get(DIRECTORY_VARIABLE)
    if not folder:
        return None
    os.makedirs(folder, exist_ok=True)
    with _label_lock:
        label = name or _label["name"]
    return os.path.join(folder, "%s-%s-%d-%d.log" % (label, time.strftime("%Y%m%d-%H%M%S"), os.getpid(),
                                                     next(_numbers)))


class Folding:
    """Updates left out of a thinned log: the latest header values and the
    latest transform of every node that moved, added to the next kept
    update where that one lacks them."""

    def __init__(self):
        self.header = {}
        self.moved = {}

    def take(self, header, scene):
        self.header.update(HEADER_VALUES.findall(header))
        for index, local in enumerate(UPDATE_NODES.findall(scene)):
            if local:
                self.moved[index] = local

    def into(self, header, scene):
        values = dict(self.header)
        values.update(HEADER_VALUES.findall(header))
        counter = itertools.count()

        def node(match):
            local = self.moved.get(next(counter))
            return "(nd (SLT %s)" % local if match.group(1) is None and local is not None else match.group(0)

        scene = UPDATE_NODES.sub(node, scene) if self.moved else scene
        self.header, self.moved = {}, {}
        return "(%s)(RDS 0 1)%s" % ("".join("(%s %s)" % item for item in values.items()), scene)


class GameLog:
    def __init__(self, path, every=1):
        self.path = path
        self.every = max(1, every)
        self.file = open_log(path, "w")
        self.updates = 0
        self.written = 0
        self.folding = Folding()

    def write(self, message):
        message = message.replace("\n", " ")
        if self.every > 1:
            header, kind, scene = split_message(message)
            if kind == "RSG":
                self.folding = Folding()
                self.updates = 0
            elif kind == "RDS":
                self.updates += 1
                if self.updates % self.every:
                    self.folding.take(header, scene)
                    return
                message = self.folding.into(header, scene)
        self.file.write(message + "\n")
        self.written += 1

    def flush(self):
        self.file.flush()

    def close(self):
        self.file.close()


def drawings_path(path):
    """Where the players' drawings of a game log are kept beside it."""
    return path + ".drawings.jsonl"


class DrawingsLog:
    """The players' drawings, one completed frame a line:
    {"time": game time of the latest monitor message, "set": ..., "shapes": [...]}."""

    def __init__(self, path):
        self.file = open(path, "w")
        self.frames = 0

    def write(self, game_time, frame):
        self.file.write(json.dumps({"time": game_time, "set": frame["set"], "shapes": frame["shapes"]},
                                   separators=(",", ":")) + "\n")
        self.frames += 1

    def close(self):
        self.file.close()
