"""Game logs of a live game: tools/record on a server's monitor port until
the server closes it, and the log a case's own monitor writes when
TARNWICK_GAMELOG_DIR asks for it; both read back to the robot and the game
time the case saw."""

import glob
import math
import os
import shutil
import subprocess
import tempfile

from realserver import gamelog
from realserver.case import RealServerCase
from realserver.scene import Scene
from realserver.server import REPOSITORY

PLAY_SECONDS = 3.0


def last_scene(path):
    scene = Scene()
    for message in gamelog.messages(path):
        scene.process(message)
    return scene


class Recording(RealServerCase):
    def test_record_and_case_logs_follow_the_game_to_its_end(self):
        folder = tempfile.mkdtemp(prefix="record-")
        self.addCleanup(shutil.rmtree, folder, True)
        saved = os.environ.get(gamelog.DIRECTORY_VARIABLE)
        os.environ[gamelog.DIRECTORY_VARIABLE] = os.path.join(folder, "cases")
        try:
            server, monitor = self.start_server(sync=True)
        finally:
            os.environ.pop(gamelog.DIRECTORY_VARIABLE)
            if saved is not None:
                os.environ[gamelog.DIRECTORY_VARIABLE] = saved
        recorded = os.path.join(folder, "game.log.gz")
        recorder = subprocess.Popen([os.path.join(REPOSITORY, "tools", "record"), "127.0.0.1",
                                     str(server.monitor_port), recorded, "--every", "2"],
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.addCleanup(lambda: recorder.poll() is None and recorder.kill())
        self.start_player(server)
        self.wait_for_robot(monitor)
        monitor.set_play_mode("PlayOn")
        self.run_game_seconds(monitor, PLAY_SECONDS)
        seen_time, seen = monitor.scene.game_time(), monitor.scene.pose("left", 2)
        server.stop()
        output, _ = recorder.communicate(timeout=60)
        self.assertEqual(recorder.returncode, 0, output)
        self.assertIn("the server closed the monitor port", output)
        monitor.close()
        case_logs = glob.glob(os.path.join(folder, "cases", "test_record.Recording.*.log"))
        self.assertEqual(len(case_logs), 1, os.listdir(os.path.join(folder, "cases")))
        for path in (recorded, case_logs[0]):
            with self.subTest(log=os.path.basename(path)):
                scene = last_scene(path)
                pose = scene.pose("left", 2)
                self.assertIsNotNone(pose)
                # the server ends a little after the case's last look
                self.assertGreaterEqual(scene.game_time(), seen_time - 0.1)
                self.assertLess(scene.game_time(), seen_time + 1.0)
                self.assertLess(math.hypot(pose.x - seen.x, pose.y - seen.y), 0.3)
        self.figure("%d messages recorded, game time %.2f s" % (sum(1 for _ in gamelog.messages(recorded)),
                                                                last_scene(recorded).game_time()))
