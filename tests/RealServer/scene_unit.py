"""The monitor scene reader on messages recorded from rcssserver3d: robot
Alpha 2 beamed to (-3, 1, 30 deg), Beta 1 to its own-half (-5, 2, 0), which
the server puts at (5, -2) facing 180 degrees; the ball at the centre."""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))

from realserver.scene import Scene  # noqa: E402
from realserver.track import Track  # noqa: E402


def recorded(name):
    with open(os.path.join(HERE, "fixtures", name)) as message:
        return message.read()


class SceneReading(unittest.TestCase):
    def test_whole_scene_gives_poses_types_ball_and_play_mode(self):
        scene = Scene()
        scene.process(recorded("monitor_full.txt"))
        self.assertEqual(sorted(scene.robots), [("left", 2), ("right", 1)])
        for key, (x, y, yaw) in {("left", 2): (-3.0, 1.0, 30.0), ("right", 1): (5.0, -2.0, 180.0)}.items():
            pose = scene.pose(*key)
            self.assertAlmostEqual(pose.x, x, places=3)
            self.assertAlmostEqual(pose.y, y, places=3)
            self.assertAlmostEqual((pose.yaw - yaw + 180.0) % 360.0 - 180.0, 0.0, places=1)
            self.assertGreater(pose.up, 0.99)
            self.assertFalse(pose.fallen)
        self.assertEqual(scene.robot_types[("left", 2)], "0")
        self.assertEqual(scene.play_mode(), "BeforeKickOff")
        self.assertEqual(scene.game_time(), 0.0)
        ball = scene.ball()
        self.assertAlmostEqual(ball[2], 0.042, places=3)

    def test_update_keeps_step_and_a_mismatched_one_asks_for_the_whole_scene(self):
        scene = Scene()
        scene.process(recorded("monitor_full.txt"))
        before = scene.pose("left", 2)
        scene.process(recorded("monitor_update.txt"))
        self.assertFalse(scene.out_of_step)
        self.assertAlmostEqual(scene.pose("left", 2).x, before.x, places=3)
        scene.process("((time 1))(RDS 0 1)((nd)(nd))")
        self.assertTrue(scene.out_of_step)
        self.assertEqual(scene.game_time(), 1.0)


class Tracking(unittest.TestCase):
    class Pose:
        def __init__(self, x, y, yaw, up=1.0):
            self.x, self.y, self.yaw, self.up = x, y, yaw, up
            self.fallen = up < 0.5

    def test_displacement_in_the_start_heading_and_unwrapped_turn(self):
        track = Track()
        track.add(0.0, self.Pose(1.0, 1.0, 90.0))
        track.add(1.0, self.Pose(1.5, 3.0, 170.0))
        track.add(2.0, self.Pose(1.5, 3.0, -170.0))
        forward, sideways = track.displacement()
        self.assertAlmostEqual(forward, 2.0)
        self.assertAlmostEqual(sideways, -0.5)
        self.assertAlmostEqual(track.turned(), 100.0)
        self.assertEqual(track.speed()[2], 50.0)
        self.assertIsNone(track.first_fall())
        track.add(3.0, self.Pose(1.5, 3.0, -170.0, up=0.1))
        self.assertEqual(track.first_fall(), 3.0)


if __name__ == "__main__":
    unittest.main()
