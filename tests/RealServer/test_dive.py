"""The goalkeeper's diving saves in play-on: the motion test stands 2 s and
asks once for a dive. Judged by the true pose where the torso lies lowest
after the dive began (the getup may start within the dive's last cycles,
as soon as the robot lies still)."""

from realserver.case import RealServerCase
from motion_record import record

SETTLE_SECONDS = 2.0
# A dive runs 6 + 71 + 16 cycles and ends in the next one.
DIVE_SECONDS = 94 * 0.02


class Dive(RealServerCase):
    def dive(self, special_action, to_the_left):
        settings = {"/Vorant/MotionTest/Enabled": "True", "/Vorant/MotionTest/Motion": "SpecialAction",
                    "/Vorant/MotionTest/SettleCycles": 100, "/Vorant/MotionTest/SpecialActionID": special_action}
        server, monitor, player = self.start_playing(settings)
        samples = record(self, monitor, SETTLE_SECONDS + DIVE_SECONDS)
        self.assertTrue(player.running(), player.errors())

        # The monitor's samples can be far apart: the reference is the last one
        # while the robot still stands, not the first that may fall in the dive.
        start = [s for s in samples if s.time <= SETTLE_SECONDS - 0.1][-1]
        end = min((s for s in samples if s.time > SETTLE_SECONDS), key=lambda s: s.z)
        (x0, y0), _, (lx, ly) = start.frame()
        leftward = (end.m[12] - x0) * lx + (end.m[13] - y0) * ly
        side = "left" if to_the_left else "right"
        self.figure("dive to the %s: torso %.2f m to the %s and %.2f m above the ground where it lay lowest%s"
                    % (side, abs(leftward), "left" if leftward > 0 else "right", end.z,
                       ", lying on its %s" % end.lying() if end.lying() else ", sitting"))
        path = " ".join("%.2f s: %+.2f m left, %.2f m high" % (s.time, (s.m[12] - x0) * lx + (s.m[13] - y0) * ly, s.z)
                        for s in samples[::5])
        self.assertLess(end.z, 0.25, "not on the ground; " + path)
        self.assertGreater(leftward if to_the_left else -leftward, 0.15, "not to the %s; %s" % (side, path))

    def test_dive_to_the_left(self):
        self.dive(4, True)

    def test_dive_to_the_right(self):
        self.dive(5, False)
