"""The drawing decoder and listener on datagrams written out by hand from the
protocol's table: type and subtype bytes, numbers as 6 characters, colours
as bytes, strings ended by a 0 byte."""

import os
import socket
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))

from realserver import drawings  # noqa: E402

CIRCLE = b"\x01\x00" + b"1.5000-2.0000.10002.0000" + b"\xff\x00\x00" + b"Alpha.2.pose\x00"
LINE = (b"\x01\x01" + b"1.0000-1.0000.02003.2500-12.34-0.500" + b"2.0000" + b"\x00\x80\xff"
        + b"Alpha.2.path\x00")
POINT = b"\x01\x02" + b"0.0000-0.0000.50004.0000" + b"\x01\x02\x03" + b"Beta.1.x\x00"
SPHERE = b"\x01\x03" + b"-3.1000.25000.04200.0800" + b"\xff\x8c\x00" + b"Alpha.2.ball\x00"
POLYGON = (b"\x01\x04" + b"\x02" + b"\x0a\x14\x1e\x80" + b"1.0000-1.0000.0000" + b"123456-0.000-1.234"
           + b"Alpha.2.zone\x00")
TEXT = b"\x02\x00" + b"1.00002.00000.7000" + b"\xff\xff\xff" + b"forward 1\x00" + b"Alpha.2.role\x00"
SWAP_POSE = b"\x00\x00" + b"Alpha.2.pose\x00"


class Decoding(unittest.TestCase):
    def test_each_command_of_the_table(self):
        cases = [
            ("circle", CIRCLE, {"kind": "circle", "center": [1.5, -2.0], "radius": 0.1, "thickness": 2.0,
                                "color": [255, 0, 0], "set": "Alpha.2.pose"}),
            ("line", LINE, {"kind": "line", "start": [1.0, -1.0, 0.02], "end": [3.25, -12.34, -0.5],
                            "thickness": 2.0, "color": [0, 128, 255], "set": "Alpha.2.path"}),
            ("point", POINT, {"kind": "point", "pos": [0.0, 0.0, 0.5], "size": 4.0, "color": [1, 2, 3],
                              "set": "Beta.1.x"}),
            ("sphere", SPHERE, {"kind": "sphere", "pos": [-3.1, 0.25, 0.042], "radius": 0.08,
                                "color": [255, 140, 0], "set": "Alpha.2.ball"}),
            ("polygon", POLYGON, {"kind": "polygon", "points": [[1.0, -1.0, 0.0], [123456.0, 0.0, -1.234]],
                                  "color": [10, 20, 30, 128], "set": "Alpha.2.zone"}),
            ("text", TEXT, {"kind": "text", "pos": [1.0, 2.0, 0.7], "text": "forward 1", "color": [255, 255, 255],
                            "set": "Alpha.2.role"}),
            ("swap", SWAP_POSE, {"kind": "swap", "set": "Alpha.2.pose"}),
            # Agent byte: number - 1 on the left, number + 127 on the right.
            ("text over an agent", b"\x02\x01\x82\x00\xff\x00hi\x00",
             {"kind": "agent_text", "agent": {"side": "right", "unum": 3}, "color": [0, 255, 0], "text": "hi"}),
            ("remove the text", b"\x02\x02\x0a",
             {"kind": "remove_agent_text", "agent": {"side": "left", "unum": 11}}),
            ("select an agent", b"\x03\x00\x80", {"kind": "select_agent", "agent": {"side": "right", "unum": 1}}),
        ]
        for what, datagram, expected in cases:
            with self.subTest(what):
                (command,) = drawings.decode(datagram)
                self.assert_near(command, expected)

    def assert_near(self, got, want):
        """Equal, numbers to the 4 decimals the 6 characters keep."""
        if isinstance(want, float):
            self.assertAlmostEqual(got, want, places=4)
        elif isinstance(want, (list, dict)):
            self.assertEqual(type(got), type(want))
            self.assertEqual(len(got), len(want))
            pairs = zip(got, want) if isinstance(want, list) else ((got[key], want[key]) for key in want)
            for got_item, want_item in pairs:
                self.assert_near(got_item, want_item)
        else:
            self.assertEqual(got, want)

    def test_commands_in_a_row_are_all_read(self):
        kinds = [c["kind"] for c in drawings.decode(CIRCLE + LINE + SWAP_POSE)]
        self.assertEqual(kinds, ["circle", "line", "swap"])

    def test_datagrams_that_break_the_protocol_are_refused(self):
        cases = [
            ("cut inside a number", CIRCLE[:10]),
            ("set name without its 0 byte", CIRCLE[:-1]),
            ("unknown command", b"\x01\x09" + CIRCLE[2:]),
            ("letters for a number", b"\x01\x00" + b"abcdef" + CIRCLE[8:]),
            ("polygon with fewer vertices than counted", POLYGON[:2] + b"\x03" + POLYGON[3:]),
            ("a lone type byte", b"\x01"),
        ]
        for what, datagram in cases:
            with self.subTest(what):
                with self.assertRaises(drawings.DrawingError):
                    drawings.decode(datagram)


class Listening(unittest.TestCase):
    def setUp(self):
        self.listener = drawings.DrawingListener(0, host="127.0.0.1")
        self.addCleanup(self.listener.close)
        self.sender = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.addCleanup(self.sender.close)

    def send(self, *datagrams):
        for datagram in datagrams:
            self.sender.sendto(datagram, ("127.0.0.1", self.listener.port))

    def poll_until(self, count):
        frames = []
        for _ in range(50):
            frames += self.listener.poll(0.1)
            if len(frames) >= count:
                break
        return frames

    def test_a_swap_completes_the_frame_of_its_set_only(self):
        swap_path = b"\x00\x00Alpha.2.path\x00"
        swap_ball = b"\x00\x00Alpha.2.ball\x00"
        self.send(CIRCLE, LINE, b"\x01\x01" + b"0" * 42 + b"\x01\x01\x01Alpha.2.pose\x00", SWAP_POSE, swap_ball)
        frames = self.poll_until(2)
        self.assertEqual([f["set"] for f in frames], ["Alpha.2.pose", "Alpha.2.ball"])
        pose, ball = frames
        self.assertEqual([s["kind"] for s in pose["shapes"]], ["circle", "line"])
        self.assertEqual(pose["shapes"][0], {"kind": "circle", "center": [1.5, -2.0], "radius": 0.1,
                                             "thickness": 2.0, "color": [255, 0, 0]})
        self.assertEqual(ball["shapes"], [])
        # The path line waits for its own swap.
        self.assertEqual(self.listener.poll(0.05), [])
        self.send(swap_path)
        (path,) = self.poll_until(1)
        self.assertEqual(path["set"], "Alpha.2.path")
        self.assertEqual(path["shapes"][0]["end"], [3.25, -12.34, -0.5])
        # The next frame of a set starts empty.
        self.send(SWAP_POSE)
        (again,) = self.poll_until(1)
        self.assertEqual(again, {"set": "Alpha.2.pose", "shapes": []})

    def test_a_broken_datagram_is_counted_and_the_rest_still_arrive(self):
        self.send(CIRCLE[:10], TEXT, b"\x00\x00Alpha.2.role\x00")
        (frame,) = self.poll_until(1)
        self.assertEqual(frame["shapes"][0]["text"], "forward 1")
        self.assertEqual(self.listener.malformed, 1)
        self.assertEqual(self.listener.datagrams, 3)


if __name__ == "__main__":
    unittest.main()
