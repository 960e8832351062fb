"""One player in play-on with drawing on: what it sends decodes into frames
of its five sets, and its drawn pose lies where the monitor shows the robot
at that moment."""

import math
import time

from realserver import drawings
from realserver.case import RealServerCase

LAYERS = ("pose", "ball", "role", "target", "path")
GAME_SECONDS = 8.0


def median(values):
    return sorted(values)[len(values) // 2]


class Drawings(RealServerCase):
    def test_drawn_pose_lies_at_the_robot(self):
        listener = drawings.DrawingListener(0, host="127.0.0.1")
        self.addCleanup(listener.close)
        # In real time the monitor's scene and the drawings arriving with it
        # are of the same moment, within a cycle or two.
        server, monitor = self.start_server(sync=False)
        player = self.start_player(server, settings={"/Vorant/Drawing/Enabled": "True",
                                                     "/Vorant/Drawing/Port": listener.port})
        self.wait_for_robot(monitor)
        self.wait_wall(monitor, 2.0)
        monitor.set_play_mode("PlayOn")
        listener.poll()  # what it drew before play-on
        frames = {layer: 0 for layer in LAYERS}
        position_errors, heading_errors = [], []

        def compare(frame):
            truth = monitor.scene.pose("left", 2)
            circle, line = frame["shapes"]
            self.assertEqual((circle["kind"], line["kind"]), ("circle", "line"))
            if truth is None or truth.fallen:
                return
            position_errors.append(math.hypot(circle["center"][0] - truth.x, circle["center"][1] - truth.y))
            heading = math.degrees(math.atan2(line["end"][1] - line["start"][1], line["end"][0] - line["start"][0]))
            heading_errors.append(abs((heading - truth.yaw + 180.0) % 360.0 - 180.0))

        start = monitor.scene.game_time() or 0.0
        deadline = time.monotonic() + 30.0
        while (monitor.scene.game_time() or 0.0) < start + GAME_SECONDS:
            self.assertLess(time.monotonic(), deadline, "the game clock did not advance")
            self.assertTrue(monitor.poll(0.01), "the server went away")
            for frame in listener.poll():
                team, unum, layer = frame["set"].split(".")
                self.assertEqual((team, unum), ("Tarnwick", "2"))
                frames[layer] += 1
                if layer == "pose":
                    compare(frame)
        self.assertTrue(player.running(), player.errors())
        self.assertEqual(listener.malformed, 0)
        # A view every third cycle (a busy machine may cost a few), and each
        # frame followed by the others.
        self.assertGreater(frames["pose"], 0.8 * GAME_SECONDS * 50 / 3)
        for layer in LAYERS:
            self.assertGreater(frames[layer], frames["pose"] - 3, layer)
        self.assertGreater(len(position_errors), 20)
        self.assertLess(median(position_errors), 0.15)
        self.assertLess(median(heading_errors), 10.0)
        self.figure("%d pose frames in %.0f s of play-on: drawn position off the monitor's by %.3f m (median), "
                    "heading by %.1f deg; %d datagrams" % (frames["pose"], GAME_SECONDS, median(position_errors),
                                                          median(heading_errors), listener.datagrams))
