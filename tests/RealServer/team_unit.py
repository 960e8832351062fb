"""A team started by a command of its own: the placeholders replaced, and
stopping it ends every process of its group, also those the command left
running in the background after it ended."""

import os
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))

from realserver.server import alive  # noqa: E402
from realserver.team import CommandTeam  # noqa: E402


class FakeServer:
    agent_port = 3123


def wait_for(condition, seconds=10.0):
    deadline = time.monotonic() + seconds
    while not condition() and time.monotonic() < deadline:
        time.sleep(0.05)
    return condition()


class CommandTeamCase(unittest.TestCase):
    def test_placeholders_replaced_and_background_processes_stopped(self):
        folder = tempfile.mkdtemp(prefix="command-team-")
        said, pids = os.path.join(folder, "said"), os.path.join(folder, "pids")
        # Like a launcher: two players in the background, their ids written, then the command ends.
        team = CommandTeam(FakeServer(), "Other", "echo {host} {port} {team} > %s; "
                                                  "sleep 300 & echo $! >> %s; sleep 300 & echo $! >> %s"
                           % (said, pids, pids))
        self.assertTrue(wait_for(lambda: os.path.exists(pids) and len(open(pids).read().split()) == 2))
        self.assertTrue(wait_for(lambda: team.process.poll() is not None))
        with open(said) as f:
            self.assertEqual(f.read().split(), ["127.0.0.1", "3123", "Other"])
        players = [int(pid) for pid in open(pids).read().split()]
        self.assertTrue(all(alive(pid) for pid in players))
        team.stop()
        self.assertTrue(wait_for(lambda: not any(alive(pid) for pid in players)), players)


if __name__ == "__main__":
    unittest.main()
