"""Game logs: written and read back plain and compressed, thinned without
losing what the left-out updates changed, and named after the session that
records them."""

import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))

from realserver import gamelog  # noqa: E402
from realserver.scene import Scene  # noqa: E402

# a recorded game of two against two (see tests/GameView/game_truth.py)
GAME = os.path.join(HERE, "..", "fixtures", "game_2v2.log.xz")


def state(scene):
    poses = {key: (round(p.x, 6), round(p.y, 6), round(p.z, 6), round(p.yaw, 4), p.fallen)
             for key, p in scene.poses().items()}
    return scene.game_time(), scene.play_mode(), scene.header.get("score_left"), poses, scene.ball()


class GameLogFiles(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="gamelog-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def test_one_message_a_line_plain_and_compressed(self):
        sent = ["((time 0))(RSG 0 1)((nd))", "((time 0.04))(RDS 0 1)(\n(nd))", "((time 0.08))(RDS 0 1)((nd))"]
        for name in ("game.log", "game.log.gz", "game.log.xz"):
            with self.subTest(name=name):
                path = os.path.join(self.folder, name)
                log = gamelog.GameLog(path)
                for message in sent:
                    log.write(message)
                log.close()
                self.assertEqual(list(gamelog.messages(path)), [m.replace("\n", " ") for m in sent])
        with open(os.path.join(self.folder, "game.log")) as plain:
            self.assertEqual(len(plain.read().splitlines()), 3)

    def test_a_thinned_log_reads_as_the_whole_stream_at_every_kept_message(self):
        path = os.path.join(self.folder, "thin.log")
        log = gamelog.GameLog(path, every=3)
        whole, thinned = Scene(), Scene()
        reader = None
        received = compared = 0
        for message in gamelog.messages(GAME):
            received += 1
            whole.process(message)
            before = log.written
            log.write(message)
            if log.written > before:
                log.flush()
                if reader is None:
                    reader = open(path)
                thinned.process(reader.readline().rstrip("\n"))
                self.assertEqual(state(thinned), state(whole), "message %d" % received)
                compared += 1
        reader.close()
        log.close()
        self.assertEqual(compared, log.written)
        self.assertLess(log.written, received / 2)
        self.assertEqual(whole.header.get("score_left"), 1.0)   # the header change of the goal came through


class SessionNames(unittest.TestCase):
    def test_logs_go_to_the_folder_named_after_the_session_only_when_asked(self):
        folder = tempfile.mkdtemp(prefix="gamelogs-")
        self.addCleanup(shutil.rmtree, folder, True)
        saved = os.environ.pop(gamelog.DIRECTORY_VARIABLE, None)
        try:
            self.assertIsNone(gamelog.session_path())
            os.environ[gamelog.DIRECTORY_VARIABLE] = os.path.join(folder, "logs")
            gamelog.name_sessions("test_walk.Walk.test_forward run/1")
            first, second = gamelog.session_path(), gamelog.session_path()
        finally:
            os.environ.pop(gamelog.DIRECTORY_VARIABLE, None)
            if saved is not None:
                os.environ[gamelog.DIRECTORY_VARIABLE] = saved
        self.assertNotEqual(first, second)
        for path in (first, second):
            self.assertEqual(os.path.dirname(path), os.path.join(folder, "logs"))
            self.assertTrue(os.path.basename(path).startswith("test_walk.Walk.test_forward_run_1-"), path)
            self.assertTrue(path.endswith(".log"))


if __name__ == "__main__":
    unittest.main()
