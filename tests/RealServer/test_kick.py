"""The kick engines in play-on: the ball is put at the kicking foot as soon
as play-on begins (before kick-off the server keeps it at the centre), the
motion test stands 20 s, so that a server in sync mode cannot outrun the
trainer, and kicks once. Judged by where the ball comes to rest."""

import math

from realserver.case import RealServerCase
from motion_record import record, torso, Sample, point_ahead

# Where the ball starts: ahead of the torso, and to its left (negative: right).
BALL_AHEAD = 0.15
FOOT_SIDE = 0.055
STAND_CYCLES = 1000
KICK_START = STAND_CYCLES * 0.02


class Kick(RealServerCase):
    def kick(self, engine, kick_type, left_foot, name):
        """Distance (m) and direction (degrees) the ball went, and whether the robot fell."""
        settings = {"/Vorant/MotionTest/Enabled": "True", "/Vorant/MotionTest/Motion": "Kick",
                    "/Vorant/MotionTest/SettleCycles": STAND_CYCLES, "/Vorant/MotionTest/KickType": kick_type,
                    "/Vorant/MotionTest/KickDirection": 0, "/Vorant/Module/KickEngine": engine}
        server, monitor, player = self.start_playing(settings)
        self.assertTrue(monitor.wait_until(lambda s: s.play_mode() == "PlayOn", 10.0), "no play-on")
        start = Sample(0.0, torso(monitor.scene), None)
        x, y = point_ahead(start, BALL_AHEAD, FOOT_SIDE if left_foot else -FOOT_SIDE)
        monitor.move_ball(x, y)
        samples = record(self, monitor, KICK_START + 10.0)
        self.assertTrue(player.running(), player.errors())

        before = [s for s in samples if s.time < KICK_START]
        first, last = before[-1].ball, samples[-1].ball
        self.assertLess(math.hypot(first[0] - x, first[1] - y), 0.02, "the ball was not at the foot when the kick began")
        distance = math.hypot(last[0] - first[0], last[1] - first[1])
        (_, _), (fx, fy), _ = start.frame()
        direction = math.degrees(math.atan2(last[1] - first[1], last[0] - first[0]) - math.atan2(fy, fx))
        player.stop()
        server.stop()
        return distance, (direction + 180.0) % 360.0 - 180.0, any(s.lying() for s in samples)

    def kicks(self, engine, kick_type, left_foot, least_distance, name, tries=1):
        """Kicks until one try sends the ball least_distance, at most `tries` times."""
        results = []
        while len(results) < tries and (not results or results[-1][0] < least_distance):
            results.append(self.kick(engine, kick_type, left_foot, name))
        self.figure("%s: %s" % (name, "; ".join(
            "ball moved %.2f m, %.0f deg from the robot's heading (positive to its left)%s"
            % (distance, direction, ", the robot fell" if fallen else "") for distance, direction, fallen in results)))
        self.assertGreaterEqual(results[-1][0], least_distance)

    # The left-foot kick sometimes topples the robot before it reaches the
    # ball (about one try in three); the right-foot kick once in some twenty
    # tries nudged the ball 0.12 m backwards without a fall. Each gets a
    # second try, and the figure shows every try.
    def test_dynamic_kick_with_the_left_foot(self):
        self.kicks(2, 1, True, 2.0, "dynamic kick, left foot", tries=2)

    def test_dynamic_kick_with_the_right_foot(self):
        self.kicks(2, 0, False, 2.0, "dynamic kick, right foot", tries=2)

    # Passes are meant to be gentler than kicks: they must get the ball going.
    def test_pass(self):
        self.kicks(2, 2, True, 1.0, "pass")

    def test_quick_pass(self):
        self.kicks(2, 3, True, 1.0, "quick pass")

    def test_fixed_kick(self):
        self.kicks(1, 1, True, 1.0, "fixed kick (left foot)")
