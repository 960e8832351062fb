"""The game-log reducer and the drawings reader of the replay page, on the
recorded game (game_truth.py) and on small hand-made inputs."""

import json
import os
import re
import tempfile
import unittest

from game_truth import GAME, HERE, truth

from gameview import overlay, page  # noqa: E402
from gameview.reduce import reduce_log  # noqa: E402
from realserver import gamelog  # noqa: E402

MONITOR_FIXTURES = os.path.join(HERE, "..", "RealServer", "fixtures")


def recorded(name):
    with open(os.path.join(MONITOR_FIXTURES, name)) as message:
        return message.read()


def with_time(message, seconds):
    return re.sub(r"\(time [^)]*\)", "(time %g)" % seconds, message, count=1)


class RecordedGame(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.reduction = reduce_log(gamelog.messages(GAME))
        cls.truth = truth()

    def test_one_sample_per_game_time_of_the_log(self):
        times = set()
        for message in gamelog.messages(GAME):
            found = re.search(r"\(time ([\d.]+)\)", message)
            if found:
                times.add(int(round(float(found.group(1)) * 1000)))
        self.assertEqual(list(self.reduction.times), sorted(times))

    def test_teams_robots_goal_and_falls(self):
        r = self.reduction
        self.assertEqual(r.teams, ["Alpha", "Beta"])
        self.assertEqual(sorted(r.robots), [("left", 1), ("left", 9), ("right", 1), ("right", 9)])
        # the log's line with (score_left 1) is at game time 20.9603
        self.assertEqual(r.goals, [(20960, "left")])
        self.assertEqual(sorted((t, r.robots[slot]) for t, slot in r.falls),
                         [(21760, ("left", 9)), (21760, ("right", 9))])
        self.assertEqual(r.field["FieldLength"], 30.0)
        self.assertEqual(r.field["GoalWidth"], 2.1)

    def test_every_sample_shows_the_true_scene_to_the_centimetre(self):
        for index, millis in enumerate(self.reduction.times):
            sample, expected = self.reduction.sample(index), self.truth[millis]
            with self.subTest(time=millis):
                self.assertEqual(sample["playMode"], expected["playMode"])
                self.assertEqual(sample["score"], expected["score"])
                self.assertEqual(len(sample["robots"]), len(expected["robots"]))
                for robot in sample["robots"]:
                    key = (robot["side"], robot["unum"])
                    x, y, fallen = expected["robots"][key]
                    self.assertAlmostEqual(robot["x"], x, delta=0.0051)
                    self.assertAlmostEqual(robot["y"], y, delta=0.0051)
                    self.assertEqual(robot["fallen"], fallen)
                    turn = (robot["heading"] - expected["headings"][key] + 180.0) % 360.0 - 180.0
                    self.assertLess(abs(turn), 0.051)
                self.assertAlmostEqual(sample["ball"]["x"], expected["ball"][0], delta=0.0051)
                self.assertAlmostEqual(sample["ball"]["y"], expected["ball"][1], delta=0.0051)


class HandMadeStreams(unittest.TestCase):
    """Whole scenes recorded from the server (tests/RealServer/fixtures):
    Alpha 2 at (-3, 1), Beta 1 at (5, -2)."""

    def test_a_game_time_seen_again_keeps_the_latest_scene(self):
        full = recorded("monitor_full.txt")
        moved = re.sub(r"(\(team_left )Alpha\)", r"\1Gamma)", full)
        reduction = reduce_log([full, moved])
        self.assertEqual(list(reduction.times), [0])
        self.assertEqual(reduction.teams, ["Gamma", "Beta"])

    def test_robots_that_come_and_go_are_shown_only_while_on_the_field(self):
        game = list(gamelog.messages(GAME))
        later = with_time(recorded("monitor_full.txt"), 50.0)
        reduction = reduce_log(game[:250] + [later])
        first, last = reduction.sample(0), reduction.sample(len(reduction) - 1)
        self.assertEqual(sorted((r["side"], r["unum"]) for r in first["robots"]),
                         [("left", 1), ("left", 9), ("right", 1), ("right", 9)])
        self.assertEqual([(r["side"], r["unum"], r["x"], r["y"]) for r in last["robots"]],
                         [("left", 2, -3.0, 1.0), ("right", 1, 5.0, -2.0)])
        self.assertEqual(last["time"], 50.0)


class Drawings(unittest.TestCase):
    def read(self, lines):
        with tempfile.NamedTemporaryFile("w", suffix=".jsonl", delete=False) as out:
            out.write("\n".join(lines) + "\n")
        self.addCleanup(os.unlink, out.name)
        return overlay.read_drawings(out.name)

    def test_frames_by_set_latest_of_a_time_repeats_extend_the_first(self):
        dot = {"kind": "point", "pos": [1.234567, 2.0, 0.0], "size": 3, "color": [1, 0, 0]}
        other = dict(dot, pos=[3.0, 4.0, 0.0])
        frame = lambda t, name, shapes: json.dumps({"time": t, "set": name, "shapes": shapes})
        read = self.read([frame(1.0, "Alpha.2.pose", [dot]), frame(1.0, "Alpha.2.ball", []),
                          "not json", frame(1.0, "Alpha.2.pose", [other]),      # same time: replaces
                          frame(1.04, "Alpha.2.pose", [other]),                 # unchanged: lasts longer
                          frame(1.08, "Alpha.2.pose", [dot]), '{"time": 2}'])
        self.assertEqual(read["sets"], ["Alpha.2.pose", "Alpha.2.ball"])
        rounded = dict(dot, pos=[1.23, 2.0, 0.0])
        self.assertEqual(read["frames"], [[0, 1000, 1040, [other]], [1, 1000, 1000, []], [0, 1080, 1080, [rounded]]])

    def test_a_text_that_closes_a_script_does_not_end_the_page_data(self):
        shape = {"kind": "text", "pos": [0, 0, 0], "text": "</script><b>", "color": [1, 1, 1]}
        html = page.render(reduce_log([recorded("monitor_full.txt")]),
                           {"sets": ["Alpha.2.role"], "frames": [[0, 0, 0, [shape]]]})
        data = re.search(r'<script id="game" type="application/json">(.*?)</script>', html, re.S).group(1)
        self.assertEqual(json.loads(data)["drawings"]["frames"][0][3][0]["text"], "</script><b>")


if __name__ == "__main__":
    unittest.main()
