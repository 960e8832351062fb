"""The match behaviour's chase in play-on: one player goes to a ball placed
near it, also when the ball starts out of its view, and moves it; judged by
the true poses of the monitor port."""

import math
import time

from realserver.case import RealServerCase

PLAY_ON_SECONDS = 60.0
# The torso this near the ball counts as having reached it.
REACHED = 0.3
# The ball this far from where it was placed counts as moved.
MOVED = 0.3
# After the ball has moved the player must stay up this long (the kick ends).
AFTER_MOVE_SECONDS = 2.0
TRIES = 2


class Chase(RealServerCase):
    def chase(self, forward, left):
        """One try with the ball placed `forward` m ahead of the robot and
        `left` m to its left; returns (game seconds to reach the ball or
        None, to move it or None, to the first fall or None)."""
        # The server keeps the ball on the centre spot before kick-off.
        server, monitor, player = self.start_playing()
        try:
            self.assertTrue(monitor.wait_until(lambda s: s.play_mode() == "PlayOn", 10.0), "no play-on")
            robot = monitor.scene.pose("left", 2)
            heading = math.radians(robot.yaw)
            bx = robot.x + forward * math.cos(heading) - left * math.sin(heading)
            by = robot.y + forward * math.sin(heading) + left * math.cos(heading)
            monitor.move_ball(bx, by)
            self.assertTrue(monitor.wait_until(lambda s: s.ball() and math.hypot(s.ball()[0] - bx, s.ball()[1] - by)
                                               < 0.05, 10.0), "the ball was not placed")
            result = self.follow(monitor, (bx, by))
            self.assertTrue(player.running(), player.errors())
            return result
        finally:
            player.stop()
            server.stop()

    def follow(self, monitor, ball_start):
        """Seconds of play-on until the ball was reached, until it moved and
        until the first fall (each None when it did not happen)."""
        start = monitor.scene.game_time()
        first = {}

        def sample(scene):
            robot, ball = scene.pose("left", 2), scene.ball()
            if robot is None or ball is None:
                return
            now = scene.game_time() - start
            for event, happened in (("reached", math.hypot(robot.x - ball[0], robot.y - ball[1]) < REACHED),
                                    ("moved", math.hypot(ball[0] - ball_start[0], ball[1] - ball_start[1]) >= MOVED),
                                    ("fell", robot.fallen)):
                if happened:
                    first.setdefault(event, now)

        deadline = time.monotonic() + 8.0 * PLAY_ON_SECONDS
        while True:
            if time.monotonic() > deadline:
                self.fail("the game clock did not advance by %g s in time" % PLAY_ON_SECONDS)
            if not monitor.poll(0.05, on_message=sample):
                self.fail("the server went away")
            now, moved = monitor.scene.game_time() - start, first.get("moved")
            if now >= PLAY_ON_SECONDS or (moved is not None and now >= moved + AFTER_MOVE_SECONDS):
                return first.get("reached"), moved, first.get("fell")

    def chase_until_moved(self, forward, left, fall_allowed=False):
        """Chases the ball placed as for chase(), with a second try when it
        was not reached, not moved, or the robot fell where no fall is
        allowed (once in some fifteen runs a lone player did not find a ball
        square to its side within the minute; now and then the robot falls
        after reaching a ball to its side); a try not counted is reported as
        a figure. Returns the seconds to reach and to move the ball and to
        the first fall (None without one) of the last try, which must reach
        and move the ball, and not fall unless fall_allowed."""
        where = "ball %g m ahead, %g m left" % (forward, left)
        for attempt in range(1, TRIES + 1):
            reached, moved, fell = self.chase(forward, left)
            if reached is not None and moved is not None and (fall_allowed or fell is None):
                break
            if attempt < TRIES:
                self.figure("%s: try %d not counted (reached at %s, moved at %s, fell at %s)"
                            % (where, attempt, *("-" if t is None else "%.1f s" % t for t in (reached, moved, fell))))
        self.assertIsNotNone(reached, where + ": not reached")
        self.assertIsNotNone(moved, where + ": reached at %.1f s, not moved" % reached)
        if not fall_allowed:
            self.assertIsNone(fell, where + ": fell at %.1f s" % (fell or 0))
        return reached, moved, fell

    def both_sides(self, forward, left):
        return [self.chase_until_moved(forward, side * left) for side in (1, -1)]

    def test_reaches_and_moves_a_ball_ahead_to_the_side(self):
        results = self.both_sides(3.0, 1.0)
        self.figure("ball 3 m ahead and 1 m to the left and right: reached at %s s, moved 0.3 m at %s s of "
                    "play-on, no fall" % (", ".join("%.1f" % r for r, _, _ in results),
                                          ", ".join("%.1f" % m for _, m, _ in results)))

    # Square to the side the ball is out of the camera's view but within
    # the head's scan; straight behind it is beyond the neck's reach, and
    # the player turns towards it. Turning round and walking round the ball
    # there toppled the robot in about one run of four (it got up and moved
    # the ball): a fall there is reported, not failed.
    def test_finds_a_ball_out_of_view(self):
        results = self.both_sides(0.0, 2.0)
        reached, moved, fell = self.chase_until_moved(-2.0, 0.0, fall_allowed=True)
        self.figure("ball 2 m square to the left and right: found and reached at %s s, moved 0.3 m at %s s of "
                    "play-on, no fall; 2 m straight behind: reached at %.1f s, moved at %.1f s, %s"
                    % (", ".join("%.1f" % r for r, _, _ in results), ", ".join("%.1f" % m for _, m, _ in results),
                       reached, moved, "fell at %.1f s" % fell if fell is not None else "no fall"))
