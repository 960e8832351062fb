"""The forward's approach into the long kick's place: a lone forward
(uniform number 9, robot type 0) is put 4.5 m before the opponent goal,
within the reach of its kick, and the ball 1 to 2 m ahead of it or to a
side. Judged by the true scene: the first moment the robot stands still,
facing the goal, with the ball where its long kick sends it far (in front
of either foot, within the window the kick's measured figures give); a fall
before that fails the run. Each placement is run several times, side by
side against servers of their own; the case reports every run and states
how many must be in place within a bound."""

import math

from kickopt import kickset, trial
from realserver.case import RealServerCase
from realserver.session import RunError, run_parallel, run_session

UNUM = 9
ROBOT_TYPE = 0
# Where the robot is put as play-on begins (facing the opponent goal at
# x = 15), and the ball: (ahead, to the left) of it, metres.
START = (10.5, 0.0, 0.0)
PLACEMENTS = [(1.5, 0.0), (2.0, 0.0), (1.0, 1.0), (1.0, -1.0), (1.5, 0.8), (1.5, -0.8), (0.0, 1.5), (0.0, -1.5)]
RUNS_PER_PLACEMENT = 2
RUN_SECONDS = 10.0
WORKERS = 2
# The long kick of robot type 0 sends the ball 5.2 to 6.1 m with its
# nearest point from 5 mm nearer to 30 mm farther ahead of the kicking
# foot's front edge than its set's Ball row says, and its centre from 10 mm
# outward to 20 mm inward of it (test_kick's placement, moved; 3.3 m at 20
# mm outward, a fall at 15 mm nearer and 40 mm farther).
AHEAD_WINDOW = (-0.005, 0.03)
INWARD_WINDOW = (-0.01, 0.02)
# Facing the goal centre within this (degrees); standing still: the torso
# moved less than STILL_DISTANCE over STILL_SECONDS.
HEADING = 10.0
STILL_DISTANCE = 0.01
STILL_SECONDS = 0.2
# The long kick after the approach, reported only: the ball's way from
# where it lay when the robot was in place, when it went this far (metres;
# the goal 2.5 to 3 m ahead ends most kicks), and whether it went in.
KICKED_DISTANCE = 0.5
GOAL_LINE = 15.0
GOAL_HALF_WIDTH = 1.05
# Metres between two monitor samples that only a ball put back makes.
JUMP = 1.0
# What the approach is meant to do, and what it must do today: in place
# within 9 s in 14 to 16 of 16 runs when measured (within 5 s in 3 to 10,
# those in place at the first try with the ball ahead or diagonally ahead,
# the diagonal ones at 4.2 to 5.9 s; the balls square to the side take 6.6
# to 8.5 s), so 10 of 16 fail a run far less than once in a thousand.
TARGET_SECONDS = 3.0
FIRST_TRY_SECONDS = 5.0
BOUND_SECONDS = 9.0
IN_PLACE_NEEDED = 10


def ball_at_foot(scene, foot, ball):
    """(ahead, inward) of the ball in front of the robot's `foot` as the
    long kick's Ball row counts them, or None when the foot is not in the
    scene."""
    edge = trial.ball_spot(scene, foot, UNUM, 0.0, 0.0)
    beyond = trial.ball_spot(scene, foot, UNUM, 1.0, 0.0)
    if edge is None or beyond is None:
        return None
    fx, fy = beyond[0] - edge[0], beyond[1] - edge[1]
    dx, dy = ball[0] - edge[0], ball[1] - edge[1]
    left = -dx * fy + dy * fx
    return dx * fx + dy * fy, -left if foot == "left" else left


def in_window(at, wanted):
    return (at is not None and AHEAD_WINDOW[0] <= at[0] - wanted[0] <= AHEAD_WINDOW[1]
            and INWARD_WINDOW[0] <= at[1] - wanted[1] <= INWARD_WINDOW[1])


def approach_job(location, forward, left):
    def job(stop):
        placed = {}
        samples = []
        wanted = kickset.configured_ball(ROBOT_TYPE)

        def place(monitor):
            x, y, yaw = START
            heading = math.radians(yaw)
            bx = x + forward * math.cos(heading) - left * math.sin(heading)
            by = y + forward * math.sin(heading) + left * math.cos(heading)
            monitor.move_ball(bx, by)
            monitor.move_robot("left", UNUM, x, y, yaw)
            if not monitor.wait_until(lambda s: s.ball() and math.hypot(s.ball()[0] - bx, s.ball()[1] - by) < 0.05
                                      and math.hypot(s.pose("left", UNUM).x - x, s.pose("left", UNUM).y - y) < 0.05,
                                      10.0):
                raise RunError("the robot and the ball were not placed")
            placed["start"] = monitor.scene.game_time() or 0.0

        def sample(scene):
            robot, ball, now = scene.pose("left", UNUM), scene.ball(), scene.game_time()
            if "start" not in placed or robot is None or ball is None or now is None:
                return
            if samples and now <= samples[-1]["time"]:
                return
            goal = math.degrees(math.atan2(-ball[1], GOAL_LINE - ball[0]))
            samples.append({"time": now - placed["start"], "x": robot.x, "y": robot.y, "fallen": robot.fallen,
                            "ball": (ball[0], ball[1]),
                            "aimed": abs((robot.yaw - goal + 180.0) % 360.0 - 180.0) <= HEADING,
                            "placed": any(in_window(ball_at_foot(scene, foot, ball), wanted)
                                          for foot in ("left", "right"))})

        run_session(location, {"/Vorant/RobotTypes/Player%d" % UNUM: ROBOT_TYPE}, RUN_SECONDS, sample, unum=UNUM,
                    on_play_on=place, stop=stop)
        outcome = judge(samples)
        outcome["kick"] = kick_after(samples, outcome["in place"])
        return outcome
    return job


def judge(samples):
    """{"in place": seconds or None, "fell": seconds or None}: the first
    sample in place, standing still, before any fall."""
    fell = next((s["time"] for s in samples if s["fallen"]), None)
    for index, s in enumerate(samples):
        if fell is not None and s["time"] >= fell:
            break
        earlier = [e for e in samples[:index] if e["time"] >= s["time"] - STILL_SECONDS]
        if (earlier and samples[0]["time"] <= s["time"] - STILL_SECONDS and s["placed"] and s["aimed"]
                and math.hypot(s["x"] - earlier[0]["x"], s["y"] - earlier[0]["y"]) < STILL_DISTANCE):
            return {"in place": s["time"], "fell": fell}
    return {"in place": None, "fell": fell}


def kick_after(samples, in_place):
    """(metres, degrees off the goal centre, into the goal) of the ball's
    way from where it lay when the robot was in place to the goal line or
    to where it lies at the end of the run, or None when the robot was not
    in place or the ball did not go KICKED_DISTANCE. A goal puts the ball
    back on the centre spot: the way ends before that jump."""
    if in_place is None:
        return None
    balls = [s["ball"] for s in samples if s["time"] >= in_place]
    end = balls[0]
    for ball in balls[1:]:
        if math.hypot(ball[0] - end[0], ball[1] - end[1]) > JUMP:
            break
        end = ball
        if ball[0] >= GOAL_LINE:
            break
    start = balls[0]
    way = math.hypot(end[0] - start[0], end[1] - start[1])
    if way < KICKED_DISTANCE:
        return None
    off = math.degrees(math.atan2(end[1] - start[1], end[0] - start[0]) - math.atan2(-start[1], GOAL_LINE - start[0]))
    return way, (off + 180.0) % 360.0 - 180.0, end[0] >= GOAL_LINE and abs(end[1]) < GOAL_HALF_WIDTH


class Approach(RealServerCase):
    def test_the_forward_stands_in_the_long_kicks_place(self):
        plan = [placement for placement in PLACEMENTS for _ in range(RUNS_PER_PLACEMENT)]
        outcomes = run_parallel([approach_job(self.location, *placement) for placement in plan], WORKERS)
        times = []
        kicks = []
        for (forward, left), outcome in zip(plan, outcomes):
            if isinstance(outcome, RunError):
                self.figure("ball %g m ahead, %g m left: not judged: %s" % (forward, left, outcome))
                continue
            times.append(outcome["in place"])
            kick = outcome["kick"]
            if kick is not None:
                kicks.append(kick)
            self.figure("ball %g m ahead, %g m left: %s%s%s"
                        % (forward, left, "in place at %.2f s" % outcome["in place"]
                           if outcome["in place"] is not None else "not in place in %g s" % RUN_SECONDS,
                           "" if kick is None else ", kicked %.1f m %+.0f degrees off the goal centre%s"
                           % (kick[0], kick[1], ", in" if kick[2] else ""),
                           "" if outcome["fell"] is None else ", fell at %.1f s" % outcome["fell"]))
        within = {bound: sum(1 for t in times if t is not None and t <= bound)
                  for bound in (TARGET_SECONDS, FIRST_TRY_SECONDS, BOUND_SECONDS)}
        self.figure("in place within %g s in %d of %d runs (the target), within %g s in %d, within %g s in %d "
                    "(%d needed)" % (TARGET_SECONDS, within[TARGET_SECONDS], len(plan), FIRST_TRY_SECONDS,
                                     within[FIRST_TRY_SECONDS], BOUND_SECONDS, within[BOUND_SECONDS],
                                     IN_PLACE_NEEDED))
        self.figure("kicked from the place in %d of %d runs in place, into the goal in %d"
                    % (len(kicks), sum(1 for t in times if t is not None), sum(1 for k in kicks if k[2])))
        self.assertGreaterEqual(within[BOUND_SECONDS], IN_PLACE_NEEDED)
