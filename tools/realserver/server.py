"""Finding and running rcssserver3d: one fresh server per case, on free
loopback ports, stopped by its process id.

Where the server comes from, first match wins:
  RCSS3D_HOME      a folder holding either a `server` script (`server start
                   [--sync] --agent-port N --monitor-port M` printing the pid
                   as its last word) or `bin/rcssserver3d`
  RCSS3D_SERVER    the rcssserver3d executable itself
  rcssserver3d     on the PATH
  ../shared/rcss3d next to the repository (the `server` script)
"""

import os
import random
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

REPOSITORY = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class Location:
    def __init__(self, kind, path, origin):
        self.kind = kind        # "script" or "binary"
        self.path = path
        self.origin = origin    # how it was found, for the report line

    def __str__(self):
        return "%s (%s)" % (self.path, self.origin)


def _script_or_binary(folder, origin):
    script = os.path.join(folder, "server")
    binary = os.path.join(folder, "bin", "rcssserver3d")
    if os.access(script, os.X_OK):
        return Location("script", script, origin)
    if os.access(binary, os.X_OK):
        return Location("binary", binary, origin)
    return None


def locate():
    """(Location, None) or (None, why no server was found)."""
    home = os.environ.get("RCSS3D_HOME")
    if home:
        found = _script_or_binary(home, "RCSS3D_HOME")
        return (found, None) if found else (None, "RCSS3D_HOME=%s holds neither a server script nor bin/rcssserver3d" % home)
    explicit = os.environ.get("RCSS3D_SERVER")
    if explicit:
        if os.access(explicit, os.X_OK):
            return Location("binary", explicit, "RCSS3D_SERVER"), None
        return None, "RCSS3D_SERVER=%s is not an executable" % explicit
    on_path = shutil.which("rcssserver3d")
    if on_path:
        return Location("binary", on_path, "PATH"), None
    shared = os.path.normpath(os.path.join(REPOSITORY, "..", "shared", "rcss3d"))
    found = _script_or_binary(shared, "next to the repository")
    if found:
        return found, None
    return None, ("no rcssserver3d found: set RCSS3D_HOME or RCSS3D_SERVER, or put rcssserver3d on the PATH")


# Ports are taken from below the kernel's range for outgoing connections:
# a port of that range that was free a moment ago may become the local end
# of any connection (a player's, a monitor client's) before the server binds
# it, and the server then runs without listening.
LOWEST_PORT = 10000


def _lowest_outgoing_port():
    try:
        with open("/proc/sys/net/ipv4/ip_local_port_range") as limits:
            return int(limits.read().split()[0])
    except (OSError, ValueError, IndexError):
        return 32768


def _bindable(port):
    with socket.socket() as probe:
        try:
            probe.bind(("127.0.0.1", port))
            return True
        except OSError:
            return False


def free_port():
    low = _lowest_outgoing_port()
    if low > LOWEST_PORT + 100:
        for _ in range(100):
            port = random.randrange(LOWEST_PORT, low)
            if _bindable(port):
                return port
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def listening(port):
    """Whether something listens on the port, read from /proc instead of by
    connecting: a probe connection to the agent port would create an agent."""
    wanted = ":%04X" % port
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        try:
            with open(table) as rows:
                for row in rows.readlines()[1:]:
                    fields = row.split()
                    if fields[1].endswith(wanted) and fields[3] == "0A":
                        return True
        except OSError:
            pass
    return False


def alive(pid):
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] not in ("Z", "X")
    except (OSError, IndexError):
        return False


def stop_escalating(send, running, waits):
    """Sends each (signal, seconds) of `waits` in turn through `send` while
    `running()` holds, waiting up to its seconds for the process to end."""
    for sig, wait in waits:
        if not running():
            break
        try:
            send(sig)
        except ProcessLookupError:
            break
        deadline = time.monotonic() + wait
        while running() and time.monotonic() < deadline:
            time.sleep(0.05)


class ServerError(RuntimeError):
    pass


class Server:
    """One rcssserver3d on fresh loopback ports. `sync`: the server steps as
    soon as every agent has answered (players must then send (syn))."""

    # Start-ups that may fail before one is given up: a port can still be
    # taken between choosing and binding it (by another server starting).
    START_ATTEMPTS = 3

    def __init__(self, location, sync=True, beam_noise=True, start_timeout=30.0):
        self.location = location
        self.sync = sync
        for attempt in range(1, self.START_ATTEMPTS + 1):
            try:
                self._start(beam_noise, start_timeout)
                return
            except ServerError as error:
                if attempt == self.START_ATTEMPTS:
                    raise
                print("server start %d of %d failed (%s); again on fresh ports" % (attempt, self.START_ATTEMPTS, error),
                      file=sys.stderr)

    def _start(self, beam_noise, start_timeout):
        self.agent_port = free_port()
        self.monitor_port = free_port()
        while self.monitor_port == self.agent_port:
            self.monitor_port = free_port()
        self.folder = tempfile.mkdtemp(prefix="rcss3d-case-")
        self.log = os.path.join(self.folder, "server.log")
        self.pid = None
        self._child = None
        if self.location.kind == "script":
            self._start_script(beam_noise)
        else:
            self._start_binary(beam_noise)
        deadline = time.monotonic() + start_timeout
        while not (listening(self.agent_port) and listening(self.monitor_port)):
            if not self.running():
                raise ServerError("the server ended during start-up; log %s:\n%s" % (self.log, self.log_tail()))
            if time.monotonic() > deadline:
                self.stop()
                raise ServerError("the server did not open its ports within %g s" % start_timeout)
            time.sleep(0.1)

    def _environment(self, beam_noise):
        env = dict(os.environ)
        env["RCSS3D_LOG"] = self.log
        if self.sync:
            env["SPARK_SYNC_MODE"] = "1"
        if not beam_noise:
            env["SPARK_BEAM_NOISE"] = "0"
        return env

    def _start_script(self, beam_noise):
        args = [self.location.path, "start", "--agent-port", str(self.agent_port),
                "--monitor-port", str(self.monitor_port)]
        if self.sync:
            args.append("--sync")
        if not beam_noise:
            args.append("--no-beam-noise")
        done = subprocess.run(args, env=self._environment(beam_noise), capture_output=True, text=True, timeout=600)
        words = done.stdout.split()
        if done.returncode != 0 or not words or not words[-1].isdigit():
            raise ServerError("could not start the server: %s" % (done.stderr.strip() or done.stdout.strip()))
        self.pid = int(words[-1])

    def _start_binary(self, beam_noise):
        # spark copies its scripts into $HOME/.simspark and prefers those
        # copies: a private home keeps each case's server fresh.
        home = os.path.join(self.folder, "home")
        os.makedirs(os.path.join(home, ".simspark"))
        env = self._environment(beam_noise)
        env["HOME"] = home
        with open(self.log, "w") as log:
            self._child = subprocess.Popen(
                [self.location.path, "--agent-port", str(self.agent_port), "--server-port", str(self.monitor_port)],
                cwd=self.folder, env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                start_new_session=True)
        self.pid = self._child.pid

    def running(self):
        if self._child is not None:
            return self._child.poll() is None
        return self.pid is not None and alive(self.pid)

    def stop(self):
        """SIGINT (the server's clean exit), then harder; only this pid."""
        if self.pid is None:
            return
        stop_escalating(lambda sig: os.kill(self.pid, sig), self.running,
                        ((signal.SIGINT, 2.0), (signal.SIGTERM, 3.0), (signal.SIGKILL, 3.0)))
        if self._child is not None:
            self._child.wait(timeout=5)

    def log_tail(self, lines=15):
        try:
            with open(self.log, errors="replace") as log:
                return "".join(log.readlines()[-lines:])
        except OSError:
            return ""

    def crashed(self):
        """Whether the log shows the physics assertion that ends the server."""
        return "Assertion" in self.log_tail(200)
