"""Starting a server: ports are chosen where no outgoing connection can
take them, and a start-up that fails (the ports never opened) is tried again
on fresh ports. The server here is a stand-in script that fails its first
start and then listens on the ports it is given."""

import os
import stat
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))

from realserver import server as servers  # noqa: E402

STAND_IN = textwrap.dedent("""\
    #!/usr/bin/env bash
    # start --agent-port A --monitor-port M [--sync]
    here=$(dirname "$0")
    echo "$3 $5" >> "$here/starts"
    if [ "$(wc -l < "$here/starts")" -eq 1 ]; then
        echo "server: ports $3/$5 not open after 30 s" >&2; exit 1
    fi
    %s -c '
    import socket, sys, time
    held = []
    for port in sys.argv[1:]:
        s = socket.socket(); s.bind(("127.0.0.1", int(port))); s.listen(); held.append(s)
    time.sleep(60)' "$3" "$5" </dev/null >/dev/null 2>&1 &
    echo "started, pid $!"
    """) % sys.executable


class ServerStart(unittest.TestCase):
    def test_ports_lie_below_the_outgoing_range_and_are_free(self):
        low = servers._lowest_outgoing_port()
        for _ in range(20):
            port = servers.free_port()
            self.assertGreaterEqual(port, servers.LOWEST_PORT)
            self.assertLess(port, low)
            self.assertTrue(servers._bindable(port))

    def test_a_failed_start_is_tried_again_on_fresh_ports(self):
        folder = tempfile.mkdtemp(prefix="server-start-")
        script = os.path.join(folder, "server")
        with open(script, "w") as f:
            f.write(STAND_IN)
        os.chmod(script, os.stat(script).st_mode | stat.S_IXUSR)
        server = servers.Server(servers.Location("script", script, "test"), start_timeout=10.0)
        try:
            with open(os.path.join(folder, "starts")) as f:
                starts = [line.split() for line in f]
            self.assertEqual(len(starts), 2)
            self.assertNotEqual(starts[0], starts[1])
            self.assertEqual(starts[1], [str(server.agent_port), str(server.monitor_port)])
            self.assertTrue(servers.listening(server.agent_port) and servers.listening(server.monitor_port))
        finally:
            server.stop()
        self.assertFalse(server.running())


if __name__ == "__main__":
    unittest.main()
