"""A team of eleven started by the launcher (start.sh) and stopped by kill.sh,
with its players' output in a private folder; or another team started by a
command of its own."""

import glob
import os
import re
import shutil
import signal
import subprocess
import tempfile

from .player import Statistics, write_configuration
from .server import REPOSITORY, alive, stop_escalating


class Team:
    def __init__(self, server, name, settings=None, configuration=None):
        """`configuration`: the text of the configuration file the players
        read (default the shipped one), with `settings` written over it."""
        self.name = name
        self.folder = tempfile.mkdtemp(prefix="tarnwick-team-")
        values = {"/Vorant/server/SyncMode": "True" if server.sync else "False"}
        values.update(settings or {})
        write_configuration(self.folder, values, configuration)
        self.environment = dict(os.environ, TARNWICK_RUN_DIR=self.folder, TARNWICK_WORK_DIR=self.folder)
        done = subprocess.run([os.path.join(REPOSITORY, "start.sh"), "127.0.0.1", str(server.agent_port), name],
                              env=self.environment, capture_output=True, text=True, timeout=120)
        if done.returncode != 0:
            raise RuntimeError("start.sh failed: " + done.stderr.strip())
        with open(os.path.join(self.folder, name + ".pids")) as pids:
            self.pids = [int(line) for line in pids if line.strip()]

    def running(self):
        """Process ids of the players still alive."""
        return [pid for pid in self.pids if alive(pid)]

    def stop(self):
        subprocess.run([os.path.join(REPOSITORY, "kill.sh"), self.name], env=self.environment,
                       capture_output=True, text=True, timeout=60)

    def outputs(self):
        """{uniform number: output text} of every player."""
        texts = {}
        for path in glob.glob(os.path.join(self.folder, "%s-*.out" % self.name)):
            unum = int(re.search(r"-(\d+)\.out$", path).group(1))
            with open(path, errors="replace") as out:
                texts[unum] = out.read()
        return texts

    def exit_statuses(self):
        """{uniform number: exit status} of the players that have ended."""
        statuses = {}
        for path in glob.glob(os.path.join(self.folder, "%s-*.status" % self.name)):
            unum = int(re.search(r"-(\d+)\.status$", path).group(1))
            with open(path) as status:
                text = status.read().strip()
            if text.isdigit():
                statuses[unum] = int(text)
        return statuses

    def deaths(self, lines=3):
        """{uniform number: why} of the players that have ended: the exit
        status (negative: the signal) and the last lines of their output."""
        statuses, outputs, running = self.exit_statuses(), self.outputs(), self.running()
        notes = {}
        for unum, pid in enumerate(self.pids, 1):
            if pid in running:
                continue
            tail = " | ".join(outputs.get(unum, "").strip().splitlines()[-lines:])
            notes[unum] = "status %s: %s" % (statuses.get(unum, "?"), tail or "no output")
        return notes

    def pid_of(self, unum):
        return self.pids[unum - 1] if 0 < unum <= len(self.pids) else None

    def statistics(self):
        return {unum: Statistics.parse(text) for unum, text in self.outputs().items()}

    def cleanup(self):
        shutil.rmtree(self.folder, ignore_errors=True)


class CommandTeam:
    """Another team, started by a shell command with {host}, {port} and
    {team} replaced, in its own process group: stopped by that group's id."""

    def __init__(self, server, name, command):
        self.name = name
        text = command.replace("{host}", "127.0.0.1").replace("{port}", str(server.agent_port))
        self.process = subprocess.Popen(text.replace("{team}", name), shell=True, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        start_new_session=True)
        self.group = self.process.pid

    def _group_alive(self):
        self.process.poll()     # the shell, once ended, leaves the group
        try:
            os.killpg(self.group, 0)
            return True
        except (ProcessLookupError, PermissionError):
            return False

    def stop(self):
        """SIGINT, then SIGTERM, then SIGKILL to the group, each given a few seconds."""
        stop_escalating(lambda sig: os.killpg(self.group, sig), self._group_alive,
                        ((signal.SIGINT, 3.0), (signal.SIGTERM, 3.0), (signal.SIGKILL, 3.0)))
