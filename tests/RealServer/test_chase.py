"""The match behaviour's chase in play-on: one player goes to a ball placed
near it, also when the ball starts out of its view, and moves it; judged by
the true poses of the monitor port. Each placement is run several times,
side by side against servers of their own, and states how many runs must
succeed; a run succeeds when the robot reaches and moves the ball without
a fall before it has moved it and stood AFTER_MOVE_SECONDS more."""

import math

from realserver.case import RealServerCase
from realserver.session import RunError, run_parallel, run_session

PLAY_ON_SECONDS = 40.0
# The torso this near the ball counts as having reached it.
REACHED = 0.3
# The ball this far from where it was placed counts as moved.
MOVED = 0.3
# After the ball has moved the player must stay up this long (the kick ends).
AFTER_MOVE_SECONDS = 2.0
WORKERS = 2
UNUM = 2


class Chase(RealServerCase):
    def chase_runs(self, placements, runs):
        """{placement: [figures or RunError]} of `runs` runs of each placement
        (forward, left) of the ball relative to the robot, metres."""
        plan = [placement for placement in placements for _ in range(runs)]
        outcomes = run_parallel([self.chase_job(*placement) for placement in plan], WORKERS)
        results = {placement: [] for placement in placements}
        for placement, outcome in zip(plan, outcomes):
            results[placement].append(outcome)
        return results

    def chase_job(self, forward, left):
        def job(stop):
            placed = {}
            first = {}

            def place_ball(monitor):
                robot = monitor.scene.pose("left", UNUM)
                heading = math.radians(robot.yaw)
                bx = robot.x + forward * math.cos(heading) - left * math.sin(heading)
                by = robot.y + forward * math.sin(heading) + left * math.cos(heading)
                monitor.move_ball(bx, by)
                if not monitor.wait_until(lambda s: s.ball() and math.hypot(s.ball()[0] - bx, s.ball()[1] - by)
                                          < 0.05, 10.0):
                    raise RunError("the ball was not placed")
                placed.update(ball=(bx, by), start=monitor.scene.game_time() or 0.0)

            def sample(scene):
                robot, ball = scene.pose("left", UNUM), scene.ball()
                if robot is None or ball is None or "ball" not in placed:
                    return
                now = (scene.game_time() or 0.0) - placed["start"]
                start = placed["ball"]
                moved = first.get("moved")
                for event, happened in (("reached", math.hypot(robot.x - ball[0], robot.y - ball[1]) < REACHED),
                                        ("moved", math.hypot(ball[0] - start[0], ball[1] - start[1]) >= MOVED),
                                        ("fell", robot.fallen and (moved is None or now <= moved + AFTER_MOVE_SECONDS))):
                    if happened:
                        first.setdefault(event, now)

            run_session(self.location, {}, PLAY_ON_SECONDS, sample, unum=UNUM, on_play_on=place_ball, stop=stop)
            return {event: first.get(event) for event in ("reached", "moved", "fell")}
        return job

    @staticmethod
    def succeeded(figures):
        return (not isinstance(figures, RunError) and figures["reached"] is not None
                and figures["moved"] is not None and figures["fell"] is None)

    @staticmethod
    def describe(figures):
        if isinstance(figures, RunError):
            return "not judged: %s" % figures
        return ", ".join("%s %s" % (event, "-" if figures[event] is None else "at %.1f s" % figures[event])
                         for event in ("reached", "moved", "fell"))

    def judge(self, placements, runs, needed):
        results = self.chase_runs(placements, runs)
        good = 0
        for (forward, left), outcomes in results.items():
            for number, figures in enumerate(outcomes, 1):
                self.figure("ball %g m ahead, %g m left, run %d: %s" % (forward, left, number, self.describe(figures)))
            good += sum(1 for figures in outcomes if self.succeeded(figures))
        total = runs * len(placements)
        self.figure("%d of %d runs reached and moved the ball without a fall (%d needed)" % (good, total, needed))
        self.assertGreaterEqual(good, needed)

    def test_reaches_and_moves_a_ball_ahead_to_the_side(self):
        self.judge([(3.0, 1.0), (3.0, -1.0)], 4, 7)

    # Square to the side the ball is out of the camera's view but within
    # the head's scan; straight behind it is beyond the neck's reach, and
    # the player turns towards it and walks round the ball.
    def test_finds_a_ball_out_of_view(self):
        self.judge([(0.0, 2.0), (0.0, -2.0), (-2.0, 0.0)], 3, 7)
