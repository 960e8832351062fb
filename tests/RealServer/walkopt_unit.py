"""The walk optimizer's parts that need no server: a search folder of other
settings is not resumed, the course score ranks walking above falling and a
later fall above an earlier one, a gait set survives the search's unit
cube and its file, and a set built on another is read as the player reads
it."""

import io
import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))

from realserver.track import Track  # noqa: E402
from walkopt import course, gait, search  # noqa: E402

# A course short enough for a real-server search of a few runs (test_walkopt).
TINY = course.Course(forward=2.0, sideways=1.0, turning=1.0, stop=0.5, stand=0.5, change=0.5, random_count=1)


class FakePose:
    def __init__(self, x, y, yaw, up=1.0):
        self.x, self.y, self.yaw, self.up = x, y, yaw, up

    @property
    def fallen(self):
        return self.up < 0.5


class WalkOptimizerParts(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="walkopt-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def start(self):
        """A search that is only set up: it walks nothing, so it needs no server."""
        return search.Search(self.folder, None, start=gait.read_set(gait.type_set_name(0)), course=TINY,
                             population=4, workers=2, out=io.StringIO())

    def test_search_of_other_parameters_is_not_resumed(self):
        self.start()
        settings = os.path.join(self.folder, search.SETTINGS)
        with open(settings) as f:
            text = f.read()
        with open(settings, "w") as f:
            f.write(text.replace('"Tc"', '"Tc2"'))
        with self.assertRaises(search.SearchError):
            self.start()

    def test_score_puts_falling_below_walking_and_later_falls_above_earlier(self):
        def run(speed, fall_at=None):
            track = Track()
            for i in range(int(course.Course.seconds(TINY.base) * 50) + 1):
                t = i * 0.02
                track.add(t, FakePose(speed * t, 0.0, 0.0, 0.2 if fall_at is not None and t >= fall_at else 1.0))
            return course.judge(TINY, TINY.base, track)

        slow, fast = run(0.2), run(0.9)
        self.assertAlmostEqual(fast["forward"], 0.9, places=3)
        self.assertEqual(fast["heading"], 0.0)
        self.assertGreater(fast["score"], slow["score"])
        early, late = run(0.9, fall_at=1.0), run(0.9, fall_at=3.8)
        self.assertEqual(late["fall"], 3.8)
        self.assertGreater(slow["score"], late["score"])
        self.assertGreater(late["score"], early["score"])

    def test_set_round_trips_through_the_unit_cube_on_whole_cycles(self):
        start = gait.read_set(gait.type_set_name(0))
        values = gait.SEARCHED.from_unit(gait.SEARCHED.to_unit(start), start)
        for key, low, high in (p[:3] for p in gait.SEARCHED.parameters):
            self.assertAlmostEqual(values[key], min(high, max(low, start[key])), delta=0.011 if key == "Tc" else 1e-3)
        self.assertAlmostEqual(values["Tc"] / gait.CYCLE, round(values["Tc"] / gait.CYCLE), places=6)
        path = os.path.join(self.folder, "set.xml")
        gait.write_set_file(path, values, "comment -- with dashes")
        self.assertEqual(gait.read_set_file(path), values)


    def test_set_with_a_base_is_that_set_with_its_own_values(self):
        full = "".join("<%s>%d</%s>" % (key, i, key) for i, key in enumerate(gait.KEYS))
        path = os.path.join(self.folder, "configure.xml")
        with open(path, "w") as f:
            f.write("<Vorant><WalkingEngine><Full>%s</Full>"
                    "<Child><Base>Full</Base><HipHeight>0.2</HipHeight></Child>"
                    "<RoundA><Base>RoundB</Base></RoundA><RoundB><Base>RoundA</Base></RoundB>"
                    "<Broken><Tc>1</Tc></Broken></WalkingEngine></Vorant>" % full)
        child = gait.read_set("Child", path)
        self.assertEqual(child, dict(gait.read_set("Full", path), HipHeight=0.2))
        for wrong in ("RoundA", "Broken"):
            with self.assertRaises(KeyError):
                gait.read_set(wrong, path)

if __name__ == "__main__":
    unittest.main()
