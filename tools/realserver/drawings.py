"""The league monitor's drawing protocol, as players send it over UDP: a
decoder (bytes -> command dicts) and a listener that collects the drawings
into frames, one frame each time a set's buffers are swapped.

    listener = DrawingListener(port)          # binds UDP on 0.0.0.0:port
    for frame in listener.poll():             # frames completed since the last call
        frame["set"], frame["shapes"]         # "Alpha.2.pose", [shape, ...]
    listener.close()

A command starts with its type and subtype bytes; a number is 6 ASCII
characters ("%6f" cut to 6), a colour 3 bytes (4 for a polygon), a string
its bytes and a 0 byte. Shapes (the commands that draw into a set, without
the set name):
    {"kind": "circle", "center": [x, y], "radius": r, "thickness": t, "color": [r, g, b]}
    {"kind": "line", "start": [x, y, z], "end": [x, y, z], "thickness": t, "color": [r, g, b]}
    {"kind": "point", "pos": [x, y, z], "size": s, "color": [r, g, b]}
    {"kind": "sphere", "pos": [x, y, z], "radius": r, "color": [r, g, b]}
    {"kind": "polygon", "points": [[x, y, z], ...], "color": [r, g, b, a]}
    {"kind": "text", "pos": [x, y, z], "text": "...", "color": [r, g, b]}
The other commands decode to {"kind": "swap", "set": name},
{"kind": "agent_text", "agent": {"side", "unum"}, "text", "color"},
{"kind": "remove_agent_text", "agent"} and {"kind": "select_agent", "agent"}.
"""

import select
import socket

NUMBER_WIDTH = 6
DEFAULT_PORT = 32769
# Enough for a few seconds of a whole team drawing between two polls.
RECEIVE_BUFFER = 4 * 1024 * 1024


class DrawingError(ValueError):
    """A datagram that does not follow the protocol."""


class _Reader:
    def __init__(self, data):
        self.data = bytes(data)
        self.at = 0

    def done(self):
        return self.at >= len(self.data)

    def take(self, count, what):
        if self.at + count > len(self.data):
            raise DrawingError("datagram ends inside %s at byte %d" % (what, self.at))
        chunk = self.data[self.at:self.at + count]
        self.at += count
        return chunk

    def byte(self, what):
        return self.take(1, what)[0]

    def number(self, what):
        text = self.take(NUMBER_WIDTH, what)
        try:
            return float(text.decode("ascii"))
        except (UnicodeDecodeError, ValueError):
            raise DrawingError("%s is not a number: %r" % (what, text)) from None

    def numbers(self, count, what):
        return [self.number(what) for _ in range(count)]

    def color(self, channels=3):
        return list(self.take(channels, "colour"))

    def string(self, what):
        end = self.data.find(b"\0", self.at)
        if end < 0:
            raise DrawingError("%s has no terminating 0 byte" % what)
        text = self.data[self.at:end].decode("utf-8", errors="replace")
        self.at = end + 1
        return text


def _agent(code):
    """The agent byte: number - 1 for the left team, number + 127 for the right."""
    return {"side": "left", "unum": code + 1} if code < 128 else {"side": "right", "unum": code - 127}


def _swap(r):
    return {"kind": "swap", "set": r.string("set name")}


def _circle(r):
    x, y, radius, thickness = r.numbers(4, "circle")
    return {"kind": "circle", "center": [x, y], "radius": radius, "thickness": thickness, "color": r.color(),
            "set": r.string("set name")}


def _line(r):
    values = r.numbers(7, "line")
    return {"kind": "line", "start": values[0:3], "end": values[3:6], "thickness": values[6], "color": r.color(),
            "set": r.string("set name")}


def _point(r):
    values = r.numbers(4, "point")
    return {"kind": "point", "pos": values[0:3], "size": values[3], "color": r.color(), "set": r.string("set name")}


def _sphere(r):
    values = r.numbers(4, "sphere")
    return {"kind": "sphere", "pos": values[0:3], "radius": values[3], "color": r.color(),
            "set": r.string("set name")}


def _polygon(r):
    count = r.byte("vertex count")
    color = r.color(4)
    points = [r.numbers(3, "vertex") for _ in range(count)]
    return {"kind": "polygon", "points": points, "color": color, "set": r.string("set name")}


def _text(r):
    pos = r.numbers(3, "text position")
    color = r.color()
    text = r.string("text")
    return {"kind": "text", "pos": pos, "text": text, "color": color, "set": r.string("set name")}


def _agent_text(r):
    agent = _agent(r.byte("agent"))
    color = r.color()
    return {"kind": "agent_text", "agent": agent, "color": color, "text": r.string("text")}


def _remove_agent_text(r):
    return {"kind": "remove_agent_text", "agent": _agent(r.byte("agent"))}


def _select_agent(r):
    return {"kind": "select_agent", "agent": _agent(r.byte("agent"))}


COMMANDS = {
    (0, 0): _swap,
    (1, 0): _circle,
    (1, 1): _line,
    (1, 2): _point,
    (1, 3): _sphere,
    (1, 4): _polygon,
    (2, 0): _text,
    (2, 1): _agent_text,
    (2, 2): _remove_agent_text,
    (3, 0): _select_agent,
}


def decode(datagram):
    """The commands of one datagram (players send one a datagram; several in
    a row are read too). Raises DrawingError when it breaks the protocol."""
    reader = _Reader(datagram)
    commands = []
    while not reader.done():
        kind = (reader.byte("command type"), reader.byte("command subtype"))
        if kind not in COMMANDS:
            raise DrawingError("unknown command %d, %d" % kind)
        commands.append(COMMANDS[kind](reader))
    return commands


class FrameCollector:
    """Gathers the shapes drawn into each set until its swap completes a frame."""

    def __init__(self):
        self.pending = {}
        self.frames = []

    def add(self, command):
        if command["kind"] == "swap":
            self.frames.append({"set": command["set"], "shapes": self.pending.pop(command["set"], [])})
        elif "set" in command:
            shape = dict(command)
            self.pending.setdefault(shape.pop("set"), []).append(shape)

    def take(self):
        frames, self.frames = self.frames, []
        return frames


class DrawingListener:
    """Receives drawings on a UDP port; poll() returns the frames completed
    since the last call. Datagrams that break the protocol are counted in
    `malformed` and dropped."""

    def __init__(self, port=DEFAULT_PORT, host="0.0.0.0"):
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, RECEIVE_BUFFER)
        self.sock.bind((host, port))
        self.sock.setblocking(False)
        self.port = self.sock.getsockname()[1]
        self.collector = FrameCollector()
        self.datagrams = 0
        self.malformed = 0

    def poll(self, timeout=0.0):
        """Reads every datagram waiting (waiting up to `timeout` seconds for
        the first) and returns the frames completed since the last call."""
        if timeout > 0.0:
            select.select([self.sock], [], [], timeout)
        while True:
            try:
                datagram = self.sock.recv(65536)
            except (BlockingIOError, InterruptedError):
                break
            self.datagrams += 1
            try:
                commands = decode(datagram)
            except DrawingError:
                self.malformed += 1
                continue
            for command in commands:
                self.collector.add(command)
        return self.collector.take()

    def close(self):
        self.sock.close()
