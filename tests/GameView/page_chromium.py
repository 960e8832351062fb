"""The replay page of a recorded game, opened in headless Chromium at given
game times (PAGE.html#t=SECONDS): what it says it shows (the element
"state") against the game's true scene read from the log itself."""

import json
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from game_truth import GAME, TOOLS, truth

CHROMIUM = shutil.which("chromium") or shutil.which("chromium-browser")
STATE = re.compile(r'<pre id="state">([^<]*)</pre>')


class ReplayPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="replay-page-")
        cls.page = os.path.join(cls.folder, "game.html")
        subprocess.run([os.path.join(TOOLS, "replay"), GAME, "-o", cls.page], check=True, capture_output=True)
        cls.truth = truth()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def dom(self, page, seconds):
        """The page's document once Chromium has loaded it at that game time."""
        self.assertIsNotNone(CHROMIUM, "chromium is not installed (tools/setup installs it)")
        profile = tempfile.mkdtemp(prefix="profile-", dir=self.folder)
        done = subprocess.run([CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" + profile,
                               "--window-size=1000,700", "--dump-dom", "file://%s#t=%s" % (page, seconds)],
                              capture_output=True, text=True, timeout=240)
        self.assertIn("</html>", done.stdout, done.stderr[-500:])
        return done.stdout

    def state(self, dom):
        found = STATE.search(dom)
        self.assertIsNotNone(found, "no state element in the page")
        return json.loads(found.group(1).replace("&quot;", '"').replace("&amp;", "&"))

    def shown(self, seconds):
        return self.state(self.dom(self.page, seconds))

    def assertShows(self, state, seconds, expected):
        self.assertAlmostEqual(state["time"], seconds, places=3)
        self.assertEqual(state["teams"], ["Alpha", "Beta"])
        self.assertEqual(state["playMode"], expected["playMode"])
        self.assertEqual(state["score"], expected["score"])
        shown = {(r["side"], r["unum"]): r for r in state["robots"]}
        self.assertEqual(sorted(shown), sorted(expected["robots"]))
        for key, (x, y, fallen) in expected["robots"].items():
            self.assertAlmostEqual(shown[key]["x"], x, delta=0.011, msg=key)
            self.assertAlmostEqual(shown[key]["y"], y, delta=0.011, msg=key)
            self.assertEqual(shown[key]["fallen"], fallen, key)
        self.assertAlmostEqual(state["ball"]["x"], expected["ball"][0], delta=0.011)
        self.assertAlmostEqual(state["ball"]["y"], expected["ball"][1], delta=0.011)

    def test_opens_at_the_given_game_time(self):
        # hand-read from the log: before the kick-off is taken; the strikers
        # lying after the goal; play-on after the second kick-off
        for seconds, mode, score, lying in ((4.96, "KickOff_Left", [0, 0], []),
                                            (21.76, "Goal_Left", [1, 0], [("left", 9), ("right", 9)]),
                                            (35.161, "PlayOn", [1, 0], [])):
            with self.subTest(seconds=seconds):
                expected = self.truth[int(round(seconds * 1000))]
                self.assertEqual((expected["playMode"], expected["score"]), (mode, score))
                self.assertEqual(sorted(k for k, r in expected["robots"].items() if r[2]), lying)
                self.assertShows(self.shown(seconds), seconds, expected)

    def test_between_two_samples_robots_and_ball_are_halfway(self):
        before, after = self.truth[21560], self.truth[21760]
        halfway = dict(before)
        halfway["robots"] = {key: ((x + after["robots"][key][0]) / 2, (y + after["robots"][key][1]) / 2, fallen)
                             for key, (x, y, fallen) in before["robots"].items()}
        halfway["ball"] = tuple((a + b) / 2 for a, b in zip(before["ball"], after["ball"]))
        self.assertShows(self.shown(21.66), 21.66, halfway)

    def test_drawings_beside_the_log_get_a_switch_per_player_and_layer(self):
        drawings = os.path.join(self.folder, "drawings.jsonl")
        with open(drawings, "w") as out:
            for name, shape in (("Alpha.9.pose", {"kind": "circle", "center": [-3, 2], "radius": 0.3,
                                                  "thickness": 2, "color": [0, 255, 255]}),
                                ("Beta.9.path", {"kind": "line", "start": [3, -2, 0], "end": [0, 0, 0],
                                                 "thickness": 1, "color": [255, 255, 0]})):
                out.write(json.dumps({"time": 4.0, "set": name, "shapes": [shape]}) + "\n")
        page = os.path.join(self.folder, "drawn.html")
        subprocess.run([os.path.join(TOOLS, "replay"), GAME, "-o", page, "--drawings", drawings], check=True,
                       capture_output=True)
        dom = self.dom(page, 4.96)
        switches = re.findall(r'<label><input type="checkbox"> ([\w.]+)</label>', dom)
        self.assertEqual(switches, ["pose", "path", "Alpha.9", "Beta.9"])
        self.assertShows(self.state(dom), 4.96, self.truth[4960])


if __name__ == "__main__":
    unittest.main()
