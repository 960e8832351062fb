"""One player process against a case's server, run from a scratch folder
holding its own copy of the configuration with the case's values."""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import xml.etree.ElementTree as ElementTree

from .server import REPOSITORY

PLAYER = os.environ.get("TARNWICK_PLAYER", os.path.join(REPOSITORY, "build", "tarnwick"))
CONFIGURATION = os.path.join(REPOSITORY, "Configs", "configure.xml")


def write_configuration(folder, settings, base=None):
    """Copies the shipped configuration (or `base`, the text of another
    configuration file) into folder/Configs with the given values:
    {"/Vorant/server/SyncMode": "True", ...}; every key must exist."""
    tree = ElementTree.ElementTree(ElementTree.fromstring(base)) if base else ElementTree.parse(CONFIGURATION)
    root = tree.getroot()
    for key, value in settings.items():
        parts = key.strip("/").split("/")
        if parts[0] != root.tag:
            raise KeyError(key)
        element = root.find("/".join(parts[1:]))
        if element is None:
            raise KeyError(key)
        element.text = str(value)
    os.makedirs(os.path.join(folder, "Configs"), exist_ok=True)
    tree.write(os.path.join(folder, "Configs", "configure.xml"), encoding="UTF-8", xml_declaration=True)


class Statistics:
    """The line the player writes when it stops (see CycleStatistics)."""

    PATTERN = re.compile(r"cycle statistics: perceptions (\d+), commands (\d+), skipped cycles (\d+), "
                         r"late answers (\d+), longest answer ([\d.]+) ms, non-finite commands (\d+)")

    def __init__(self, match):
        (self.perceptions, self.commands, self.skipped, self.late, longest, self.non_finite) = match.groups()
        self.perceptions, self.commands, self.skipped, self.late, self.non_finite = (
            int(v) for v in (self.perceptions, self.commands, self.skipped, self.late, self.non_finite))
        self.longest_ms = float(longest)

    @classmethod
    def parse(cls, text):
        match = cls.PATTERN.search(text)
        return cls(match) if match else None


class Player:
    def __init__(self, server, unum, team="Tarnwick", settings=None, args=()):
        self.folder = tempfile.mkdtemp(prefix="tarnwick-player-")
        values = {"/Vorant/server/SyncMode": "True" if server.sync else "False"}
        values.update(settings or {})
        write_configuration(self.folder, values)
        self.unum = unum
        self.team = team
        self.stdout_path = os.path.join(self.folder, "stdout.txt")
        self.stderr_path = os.path.join(self.folder, "stderr.txt")
        command = [PLAYER, "--host=127.0.0.1", "--port=%d" % server.agent_port, "-t=%s" % team, "-u=%d" % unum]
        with open(self.stdout_path, "w") as out, open(self.stderr_path, "w") as err:
            self.process = subprocess.Popen(command + list(args), cwd=self.folder, stdin=subprocess.DEVNULL,
                                            stdout=out, stderr=err)

    def running(self):
        return self.process.poll() is None

    def stop(self, timeout=5.0):
        """SIGINT (the player's clean stop), then SIGKILL; the exit status."""
        if self.running():
            self.process.send_signal(signal.SIGINT)
            try:
                self.process.wait(timeout)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        return self.process.returncode

    def wait(self, timeout):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def output(self):
        with open(self.stdout_path, errors="replace") as out:
            return out.read()

    def errors(self):
        with open(self.stderr_path, errors="replace") as err:
            return err.read()

    def statistics(self):
        return Statistics.parse(self.output())

    def cleanup(self):
        shutil.rmtree(self.folder, ignore_errors=True)
