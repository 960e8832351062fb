"""The fall account of the harness on small scenes made from a recorded
monitor message (robot Alpha 2 and Beta 1, moved about by the test): the
collider boxes and the contact rule, the nearest robot, the pairing of
falls with the players' lines and the sums of a match record."""

import math
import os
import re
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))

from realserver import bodies, falls  # noqa: E402
from realserver.match import Fall, MatchRecord  # noqa: E402
from realserver.scene import Pose, Scene, multiply  # noqa: E402

ALPHA, BETA = ("left", 2), ("right", 1)


def recorded():
    with open(os.path.join(HERE, "fixtures", "monitor_full.txt")) as message:
        return message.read()


def transform(yaw=0.0, x=0.0, y=0.0, z=0.0, tilt=0.0):
    """Column-major matrix: turned by `tilt` degrees about x, then by `yaw`
    about z, then moved by (x, y, z)."""
    cy, sy = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    ct, st = math.cos(math.radians(tilt)), math.sin(math.radians(tilt))
    return (cy, sy, 0.0, 0.0, -sy * ct, cy * ct, st, 0.0, sy * st, -cy * st, ct, 0.0, x, y, z, 1.0)


def scene_of(text=None):
    scene = Scene()
    scene.process(text or recorded())
    return scene


def place(scene, key, x, y, yaw):
    """Moves a whole robot so that its torso stands at (x, y) facing `yaw`."""
    torso = Pose(scene.world(scene.robots[key]))
    move = multiply(transform(yaw, x, y), multiply(transform(-torso.yaw), transform(0.0, -torso.x, -torso.y)))
    root = scene.nodes[scene.robots[key]].parent
    for node in scene.nodes:
        if node.parent == root and node.local is not None:
            node.local = tuple(multiply(move, node.local))


def tip(scene, key, degrees):
    """Turns the torso alone about its own sideways axis."""
    node = scene.nodes[scene.robots[key]]
    x, y, z = node.local[12:15]
    node.local = tuple(multiply(transform(0.0, x, y, z, degrees), multiply(transform(0.0, -x, -y, -z), node.local)))


def play(record, scene, mode, start, end):
    """Samples of the scene every 0.04 s of game time from `start` to before `end`."""
    scene.header["play_mode"] = float(scene.play_mode_names.index(mode))
    t = start
    while t < end - 1e-9:
        scene.header["time"] = t
        record.add(scene)
        t += 0.04


class ContactRule(unittest.TestCase):
    def test_boxes_touch_within_the_gap_and_edges_crossing_are_kept_apart(self):
        cube = (1.0, 1.0, 1.0)
        edge_up, edge_down = transform(tilt=45.0), transform(yaw=90.0, tilt=45.0)
        cases = [
            # faces 0.02 apart
            ("faces, gap 0.03", transform(), transform(x=1.02), 0.03, True),
            ("faces, gap 0.01", transform(), transform(x=1.02), 0.01, False),
            ("turned, overlapping", transform(), transform(yaw=45.0, x=1.1, y=0.2), 0.0, True),
            # an edge along x under an edge along y: only their cross
            # product separates them, the faces' axes do not
            ("crossed edges apart", edge_up, edge_down[:14] + (1.6, 1.0), 0.0, False),
            ("crossed edges meeting", edge_up, edge_down[:14] + (1.4, 1.0), 0.0, True),
            ("crossed edges within the gap", edge_up, edge_down[:14] + (1.6, 1.0), 0.5, True),
        ]
        for name, a, b, gap, touch in cases:
            self.assertEqual(bodies.boxes_touch(bodies.Box(a, cube), bodies.Box(b, cube), gap), touch, name)

    def test_parts_with_colliders_only_and_a_toe_after_its_foot(self):
        scene = scene_of()
        parts = bodies.robot_parts(scene.nodes, scene.robots)
        self.assertEqual([lengths for _, lengths in parts[ALPHA]],
                         [bodies.BOXES[name] for name in ("torso", "neck", "head") + ("upperarm", "lowerarm") * 2
                          + ("thigh", "shank", "foot") * 2])
        foot = re.search(r"\(nd TRF \(SLT [^)]*\)\(nd StaticMesh \(setVisible 1\) \(load models/lfoot\.obj\)[^)]*\)"
                         r"\(resetMaterials [^)]*\)\)\)", recorded())
        toed = recorded()[:foot.end()] + foot.group(0) + recorded()[foot.end():]
        scene = scene_of(toed)
        self.assertEqual(len(scene.nodes), len(scene_of().nodes) + 2)
        lengths = [lengths for _, lengths in bodies.robot_parts(scene.nodes, scene.robots)[ALPHA]]
        self.assertEqual(lengths[-2:], [bodies.TOED_BOXES["foot"], bodies.TOED_BOXES["toe"]])
        self.assertEqual(lengths[-3], bodies.BOXES["shank"])

    def test_robots_face_to_face_touch_by_their_arms_within_a_few_centimetres(self):
        # Standing as beamed, arms stretched forward: the hands meet at 0.39 m.
        for distance, touched in ((0.30, True), (0.41, True), (0.44, False), (1.0, False)):
            scene = scene_of()
            place(scene, ALPHA, 0.0, 0.0, 0.0)
            place(scene, BETA, distance, 0.0, 180.0)
            history = falls.SceneHistory()
            history.add(0.0, scene)
            nearest, touched_by = history.surroundings(ALPHA)
            self.assertAlmostEqual(nearest, distance, places=6)
            self.assertEqual(touched_by, [BETA] if touched else [], distance)

    def test_only_the_last_second_counts(self):
        scene = scene_of()
        place(scene, ALPHA, 0.0, 0.0, 0.0)
        place(scene, BETA, 0.35, 0.0, 180.0)
        history = falls.SceneHistory()
        history.add(10.0, scene)
        place(scene, BETA, 2.0, 1.0, 180.0)
        history.add(10.5, scene)
        nearest, touched_by = history.surroundings(ALPHA)
        self.assertAlmostEqual(nearest, 0.35)
        self.assertEqual(touched_by, [BETA])
        history.add(11.2, scene)
        self.assertEqual(history.surroundings(ALPHA)[1], [])
        self.assertAlmostEqual(history.surroundings(ALPHA)[0], math.hypot(2.0, 1.0))


class Pairing(unittest.TestCase):
    def test_each_fall_takes_the_nearest_line_of_its_robot_within_the_window(self):
        output = ("getup requested, game time 10.5\n"
                  "fall, game time 10.40, while walk 0.100 0.000 6.0\n"
                  "fall, game time 18.90, while stand\n"
                  "fall, game time 23.10, while stand\n"
                  "fall, game time 30.50, while kick 1\n"
                  "fall, game time 31.60, while getup\n")
        lines = {ALPHA: falls.player_falls(output), BETA: [(40.1, "special action 4")]}
        self.assertEqual(lines[ALPHA][0], (10.4, "walk 0.100 0.000 6.0"))
        cases = [(10.0, "walk 0.100 0.000 6.0"), (20.0, falls.UNKNOWN), (30.0, "kick 1"), (31.0, "getup"),
                 (40.0, falls.UNKNOWN)]
        record = [Fall(ALPHA[0], ALPHA[1], start, True) for start, _ in cases]
        falls.pair_activities(record, lines)
        self.assertEqual([f.activity for f in record], [activity for _, activity in cases])


class Account(unittest.TestCase):
    def test_falls_in_play_on_with_their_circumstances_summed(self):
        scene, record = scene_of(), MatchRecord()
        place(scene, ALPHA, 0.0, 0.0, 0.0)
        place(scene, BETA, 0.38, 0.0, 180.0)
        play(record, scene, "PlayOn", 0.0, 1.0)
        # Alpha falls into Beta's arms, then gets up again.
        tip(scene, ALPHA, 80.0)
        play(record, scene, "PlayOn", 1.0, 2.0)
        tip(scene, ALPHA, -80.0)
        place(scene, BETA, 3.0, 2.0, 180.0)
        play(record, scene, "PlayOn", 2.0, 4.0)
        # Beta falls alone; the trainer moves the clock on, which is no play.
        tip(scene, BETA, -80.0)
        play(record, scene, "PlayOn", 4.0, 5.0)
        play(record, scene, "PlayOn", 245.0, 246.0)
        # Alpha falls during a kick-in: not counted.
        tip(scene, ALPHA, 80.0)
        play(record, scene, "KickIn_Left", 246.0, 247.0)
        tip(scene, ALPHA, -80.0)
        tip(scene, BETA, 80.0)
        place(scene, BETA, -0.55, 0.0, 0.0)
        play(record, scene, "PlayOn", 247.0, 250.0)
        # Beta stands 0.55 m behind Alpha, out of reach, when Alpha falls.
        tip(scene, ALPHA, 80.0)
        play(record, scene, "PlayOn", 250.0, 251.0)

        outputs = {ALPHA: "fall, game time 1.30, while walk 0.100 0.000 6.0\nfall, game time 246.30, while stand\n"
                          "fall, game time 250.40, while kick 1\n",
                   BETA: "getup requested, game time 4.5\n"}
        lines = falls.report(record, outputs, {"left": "Alpha", "right": "Beta"})
        self.assertEqual(lines, [
            "fall left 2 (type 0) at 1.00 s: while walk 0.100 0.000 6.0; nearest robot 0.38 m, touched by right 1",
            "fall right 1 (type 0) at 4.00 s: while unknown; nearest robot 3.61 m",
            "fall left 2 (type 0) at 250.00 s: while kick 1; nearest robot 0.55 m",
            "falls in play-on by activity (touched / within 0.6 m / within 1.5 m / none near / all): "
            "kick 1 0 / 1 / 0 / 0 / 1; unknown 0 / 0 / 0 / 1 / 1; walk 1 / 0 / 0 / 0 / 1; all 1 / 1 / 0 / 1 / 3",
            "falls in play-on by robot type (touched / within 0.6 m / within 1.5 m / none near / all): "
            "type 0 1 / 1 / 0 / 1 / 3; all 1 / 1 / 0 / 1 / 3",
            "falls in play-on touched by teammates only: 0, by an opponent: 1",
            "falls in play-on with the player's own line: 2 of 3",
            # 9.88 s of play-on: the clock moved on by the trainer and the kick-in left out
            "falls per player-minute of play-on (10 s): Alpha (left) 12.15 (2 falls, 1 players); "
            "Beta (right) 6.07 (1 falls, 1 players)",
            "falls per player-minute of play-on by robot type: type 0 9.11 (3 falls, 2 players)",
        ])

    def test_touches_by_teammates_are_told_from_touches_by_opponents(self):
        record = MatchRecord()
        for side, touched_by in (("left", [("left", 3)]), ("left", [("left", 3), ("right", 2)]),
                                 ("right", [("right", 4)]), ("right", [])):
            fall = Fall(side, 2, 10.0, True)
            fall.touched_by = touched_by
            record.falls.append(fall)
        lines = [line for line in falls.report(record, {}, {}) if line.startswith("falls in play-on touched")]
        self.assertEqual(lines, ["falls in play-on touched by teammates only: 2, by an opponent: 1"])


class BallHalves(unittest.TestCase):
    def put_ball(self, scene, x):
        node = scene.nodes[scene.ball_node]
        ball = scene.ball()
        node.local = tuple(multiply(transform(0.0, x - ball[0], 0.0), node.local))
        self.assertAlmostEqual(scene.ball()[0], x, places=6)

    def test_play_on_is_shared_by_the_half_the_ball_is_in(self):
        scene, record = scene_of(), MatchRecord()
        # Samples every 0.04 s: each interval between two play-on samples
        # counts for the half the ball is in at its end.
        self.put_ball(scene, 2.0)
        play(record, scene, "PlayOn", 0.0, 1.0)      # 0.96 s right
        self.put_ball(scene, -1.0)
        play(record, scene, "PlayOn", 1.0, 4.0)      # 0.04 + 2.96 s left
        play(record, scene, "KickIn_Left", 4.0, 5.0)
        self.put_ball(scene, 2.0)
        play(record, scene, "PlayOn", 5.0, 6.0)      # 0.96 s right
        self.assertAlmostEqual(record.ball_in_half["right"], 1.92, places=6)
        self.assertAlmostEqual(record.ball_in_half["left"], 3.0, places=6)
        self.assertAlmostEqual(record.play_on_seconds, 4.92, places=6)

    def test_each_side_is_at_the_ball_while_one_of_its_robots_is_near_it(self):
        scene, record = scene_of(), MatchRecord()
        ball = scene.ball()
        # Alpha 2 at the ball (0.3 m), Beta 1 two metres off it.
        place(scene, ALPHA, ball[0] - 0.3, ball[1], 0.0)
        place(scene, BETA, ball[0] + 2.0, ball[1], 180.0)
        play(record, scene, "PlayOn", 0.0, 1.0)      # 0.96 s left
        place(scene, BETA, ball[0] + 0.4, ball[1] + 0.1, 180.0)
        play(record, scene, "PlayOn", 1.0, 2.0)      # 1 s both
        play(record, scene, "KickIn_Left", 2.0, 3.0)  # not play-on
        place(scene, ALPHA, ball[0] - 0.6, ball[1], 0.0)
        play(record, scene, "PlayOn", 3.0, 4.0)      # 0.96 s right, Alpha 0.6 m off
        self.assertAlmostEqual(record.at_ball["left"], 1.96, places=6)
        self.assertAlmostEqual(record.at_ball["right"], 1.96, places=6)


if __name__ == "__main__":
    unittest.main()
