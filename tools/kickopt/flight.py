"""How far a ball goes in the real server for a given speed and elevation
as it leaves the foot: the trainer puts the ball a little above the ground
(so that it leaves touching nothing, as a kicked ball does) with that
velocity beside a player that only stands, and the true scene shows where
it lands first, how high it flies and where it comes to rest. What a kick
must give the ball to go a distance is read off these figures."""

import math

from realserver import dispatch
from realserver.session import RunError, run_session

from . import trial

# Where the ball starts: this far ahead of the standing robot's torso and
# to its right (out of its way), this high (the centre of a ball that has
# just left the foot), metres; it flies toward the opponent goal.
AHEAD = 0.5
SIDE = 2.0
HEIGHT = 0.1
# Game seconds watched at most; the run ends earlier once the ball has
# rested (moved less than trial.REST_DISTANCE over the last second).
WATCH = 15.0
# The ball has landed once its centre is this close to the ground.
LANDED = trial.BALL_RADIUS + 0.005


def stand_settings():
    """A player that stands through the whole run (the motion test's settle)."""
    return {"/Vorant/MotionTest/Enabled": "True", "/Vorant/MotionTest/Motion": "Kick",
            "/Vorant/MotionTest/SettleCycles": 1000000}


class Flight:
    """Figures of one launch, metres: where the ball first landed and
    where it rested, along the launch direction (landed None when it never
    came down to the ground), and how high its lowest point went."""

    def __init__(self, landed, height, rested):
        self.landed, self.height, self.rested = landed, height, rested


def judge(samples, start):
    """The Flight of the ball positions (time, (x, y, z)) after the launch
    from `start` toward +x."""
    if not samples:
        raise RunError("the run recorded no ball")
    landed = next((b[0] - start[0] for _, b in samples if b[2] < LANDED), None)
    height = max(b[2] for _, b in samples) - trial.BALL_RADIUS
    return Flight(landed, height, samples[-1][1][0] - start[0])


def run_flight(location, stop, speed, elevation):
    """One launch at `speed` m/s, `elevation` degrees up."""
    samples = []
    launched = {}

    def launch(monitor):
        pose = monitor.scene.pose("left", 2)
        start = (pose.x + AHEAD, pose.y - SIDE, HEIGHT)
        up = math.radians(elevation)
        launched["start"], launched["time"] = start, monitor.scene.game_time() or 0.0
        monitor.move_ball(*start, vx=speed * math.cos(up), vz=speed * math.sin(up))

    def record(scene):
        now, ball = scene.game_time(), scene.ball()
        if "start" in launched and now is not None and ball is not None and now > launched["time"]:
            samples.append((now, ball))

    def rests(_scene):
        if not samples or samples[-1][0] < launched["time"] + 1.0:
            return False
        now, ball = samples[-1]
        before = next((b for t, b in reversed(samples) if t <= now - 1.0), None)
        return before is not None and math.dist(ball[:2], before[:2]) < trial.REST_DISTANCE

    run_session(location, stand_settings(), WATCH, record, on_play_on=launch, stop=stop, until=rests)
    # The first samples can still show the ball where it lay before the
    # trainer's command reached the server.
    moved = [s for s in samples if math.dist(s[1], launched["start"]) < speed * (s[0] - launched["time"]) + 0.3]
    return judge(moved, launched["start"])


def run_flights(location, launches, workers, scheduler=None):
    """launches: [(speed, elevation)]; a Flight or a RunError per launch, in order."""
    return dispatch.run(location, [(run_flight, launch) for launch in launches], workers, scheduler)
