"""One kick in the real server: a player of a given robot type stands, the
ball is put in front of its kicking foot (where the foot is, read from the
true scene), the motion test kicks once, and the kick is judged from the
true scene: how far the ball went along the aimed direction, how far off
that direction, and whether the kicker stayed up."""

import math

from realserver import dispatch
from realserver.session import RunError, run_session

# Cycles the robot stands in play-on before it kicks: the trainer places
# the ball as play-on begins, which reaches a sync server within a few
# cycles (a run whose ball was not in place is not judged).
STAND_CYCLES = 100
CYCLE = 0.02
KICK_START = STAND_CYCLES * CYCLE
# Game seconds watched after the kick begins: the kick, the ball's flight
# and its roll; the run ends earlier once the ball rests (after the kick
# has had LEAST_WATCH seconds).
WATCH = 16.0
LEAST_WATCH = 4.0
# The ball rests when it moved less than this over the last second.
REST_DISTANCE = 0.01

BALL_RADIUS = 0.042
# From the centre of the foot's body to its front edge, metres: the sole
# is 0.16 m long; the toe model's foot body is shorter and ends in a toe
# of its own (its front edge is then the toe's).
FOOT_HALF_LENGTH = 0.08
TOE_HALF_LENGTH = 0.035517656 / 2.0
# Where the ball lies for the specified kicks: just in front of the foot,
# centred on it (the long kick's set says where it wants the ball).
BALL_GAP = 0.01
# A ball further than this from where it was put when the kick begins was
# not placed in time: the run is not judged.
PLACEMENT_TOLERANCE = 0.03
# The ball has left the foot once it moved this far, metres; its launch is
# the fastest it moves over the next monitor intervals (0.04 s each; drag
# takes about 1.5 % of the speed in one, a bounce a fifth), which cover a
# pass's foot that first nudges the ball and then kicks it.
LAUNCH_MOVE = 0.005
LAUNCH_INTERVALS = 10

# The kick types of the action request and the foot they kick with.
KICK_TYPES = {"long-left": (4, "left"), "long-right": (5, "right"), "left": (1, "left"), "right": (0, "right"),
              "pass": (2, "left"), "quick-pass": (3, "left")}


def kick_settings(kind, robot_type, engine=2, direction=0.0, more=None):
    """Configuration values of a player (uniform number 2) that kicks once
    with `kind` (KICK_TYPES) after standing."""
    settings = {"/Vorant/MotionTest/Enabled": "True", "/Vorant/MotionTest/Motion": "Kick",
                "/Vorant/MotionTest/SettleCycles": STAND_CYCLES, "/Vorant/MotionTest/KickType": KICK_TYPES[kind][0],
                "/Vorant/MotionTest/KickDirection": direction, "/Vorant/Module/KickEngine": engine,
                "/Vorant/RobotTypes/Player2": robot_type}
    settings.update(more or {})
    return settings


def _world_of_mesh(scene, torso, mesh):
    """World matrices of the transforms above the nodes loading `mesh`, in
    scene order, of the robot whose torso is node `torso` (up to the next
    robot's body)."""
    found = []
    bodies = 0
    for index in range(torso + 1, len(scene.nodes)):
        node_mesh = scene.nodes[index].mesh or ""
        if node_mesh.startswith("models/naobody"):
            bodies += 1
            if bodies > 1:
                break
        if node_mesh == mesh:
            found.append(scene.world(scene._transform_above(index)))
    return found


def ball_spot(scene, foot, unum=2, ahead=BALL_GAP, inward=0.0):
    """(x, y) on the field where the ball is put: in front of the robot's
    `foot` ("left" or "right"), its nearest point `ahead` from the foot's
    front edge (the toe's, for the toe model), its centre `inward` from the
    foot's middle toward the other foot. None when the foot is not in the
    scene."""
    torso = scene.robots.get(("left", unum))
    if torso is None:
        return None
    parts = _world_of_mesh(scene, torso, "models/%sfoot.obj" % foot[0])
    if not parts:
        return None
    m = parts[-1]
    half = FOOT_HALF_LENGTH if len(parts) == 1 else TOE_HALF_LENGTH
    # The foot's forward axis is its local y, laid flat on the field; the
    # other foot is to the left of the right foot.
    fx, fy = m[4], m[5]
    norm = math.hypot(fx, fy) or 1.0
    fx, fy = fx / norm, fy / norm
    forward = half + ahead + BALL_RADIUS
    side = inward if foot == "right" else -inward
    return m[12] + forward * fx - side * fy, m[13] + forward * fy + side * fx


class Kick:
    """Figures of one kick: distance along the aim (m), direction error
    (degrees, positive to the robot's left), total distance, the ball's
    highest point, its speed (m/s) and elevation (degrees) as it leaves the
    foot, when the robot fell (game seconds after the kick began) or None,
    and when the ball came to rest (or None)."""

    def __init__(self, along, direction, distance, height, launch, elevation, fell, seconds_to_rest):
        self.along, self.direction, self.distance = along, direction, distance
        self.height, self.launch, self.elevation = height, launch, elevation
        self.fell, self.seconds_to_rest = fell, seconds_to_rest

    def as_dict(self):
        return {"along": round(self.along, 3), "direction": round(self.direction, 2),
                "distance": round(self.distance, 3), "height": round(self.height, 3),
                "launch": round(self.launch, 2), "elevation": round(self.elevation, 1), "fell": self.fell,
                "rest": self.seconds_to_rest}

    @staticmethod
    def describe(figures):
        launch = ("" if figures.get("launch") is None
                  else ", launched at %.1f m/s %+.0f deg" % (figures["launch"], figures["elevation"]))
        return ("%.2f m along the aim, %+.1f deg off, ball up to %.2f m%s%s"
                % (figures["along"], figures["direction"], figures["height"], launch,
                   "" if figures["fell"] is None else ", the robot fell at %.1f s" % figures["fell"]))


def launch_of(after, moved=LAUNCH_MOVE):
    """(speed m/s, elevation degrees) of the ball as it leaves the foot, from
    the samples (time, pose, ball) from the kick on: the fastest of the
    LAUNCH_INTERVALS intervals after the one in which the ball first moved
    `moved` from where it lay (that one holds the contact, so the ball
    moved only part of it). (0, 0) for a ball that did not move."""
    start = after[0][2]
    first = next((i for i, (_, _, b) in enumerate(after) if math.dist(b, start) > moved), None)
    if first is None:
        return 0.0, 0.0
    best = (0.0, 0.0)
    for (t0, _, b0), (t1, _, b1) in zip(after[first:first + LAUNCH_INTERVALS], after[first + 1:]):
        v = [(b1[k] - b0[k]) / (t1 - t0) for k in range(3)]
        speed = math.sqrt(sum(c * c for c in v))
        if speed > best[0]:
            best = (speed, math.degrees(math.atan2(v[2], math.hypot(v[0], v[1]))))
    return best


class _Recorder:
    """Every monitor message from play-on: game time, the robot's torso pose and the ball."""

    def __init__(self, unum):
        self.unum = unum
        self.samples = []
        self.kick_start = None

    def ball_rests(self, _scene):
        """The kick has had LEAST_WATCH seconds and the ball moved less than
        REST_DISTANCE over the last second."""
        if self.kick_start is None or not self.samples:
            return False
        now, _, ball = self.samples[-1]
        if now < self.kick_start + LEAST_WATCH:
            return False
        before = next((b for t, _, b in reversed(self.samples) if t <= now - 1.0), None)
        return before is not None and math.hypot(ball[0] - before[0], ball[1] - before[1]) < REST_DISTANCE

    def __call__(self, scene):
        now = scene.game_time()
        pose = scene.pose("left", self.unum)
        ball = scene.ball()
        if now is None or pose is None or ball is None:
            return
        if not self.samples or now > self.samples[-1][0]:
            self.samples.append((now, pose, ball))


def judge(samples, spot, play_on, direction=0.0):
    """The Kick of a recorded run; RunError when the ball was not where it
    was put as the kick began."""
    start = play_on + KICK_START
    before = [s for s in samples if s[0] <= start]
    after = [s for s in samples if s[0] >= start]
    if not before or not after:
        raise RunError("the run recorded nothing around the kick")
    _, pose, ball = before[-1]
    if math.hypot(ball[0] - spot[0], ball[1] - spot[1]) > PLACEMENT_TOLERANCE:
        raise RunError("the ball was not at the foot when the kick began (%.3f m off)"
                       % math.hypot(ball[0] - spot[0], ball[1] - spot[1]))
    aim = math.radians(pose.yaw + direction)
    end = after[-1][2]
    dx, dy = end[0] - ball[0], end[1] - ball[1]
    distance = math.hypot(dx, dy)
    along = dx * math.cos(aim) + dy * math.sin(aim)
    off = math.degrees(math.atan2(dy, dx) - aim) if distance > 0.05 else 180.0
    off = (off + 180.0) % 360.0 - 180.0
    fell = next((round(t - start, 2) for t, p, _ in after if p.fallen), None)
    rest = None
    for t, _, b in reversed(after):
        if math.hypot(b[0] - end[0], b[1] - end[1]) > 0.01:
            rest = round(t - start, 2)
            break
    return Kick(along, off, distance, max(b[2] for _, _, b in after) - BALL_RADIUS, *launch_of(after), fell, rest)


def run_kick(location, settings, foot, stop=None, unum=2, ball=(BALL_GAP, 0.0)):
    """One kick with `settings` (kick_settings), the ball put at `foot`,
    `ball` (ahead, inward) from it (ball_spot)."""
    recorder = _Recorder(unum)
    placed = {}

    def place_ball(monitor):
        spot = ball_spot(monitor.scene, foot, unum, *ball)
        if spot is None:
            raise RunError("the robot's %s foot is not in the scene" % foot)
        placed["spot"], placed["play_on"] = spot, monitor.scene.game_time() or 0.0
        recorder.kick_start = placed["play_on"] + KICK_START
        monitor.move_ball(*spot)

    run_session(location, settings, KICK_START + WATCH, recorder, unum=unum, on_play_on=place_ball, stop=stop,
                until=recorder.ball_rests)
    return judge(recorder.samples, placed["spot"], placed["play_on"],
                 float(settings.get("/Vorant/MotionTest/KickDirection", 0.0)))


def kick_task(location, stop, settings, foot, ball=(BALL_GAP, 0.0)):
    return run_kick(location, settings, foot, stop=stop, ball=ball)


def run_kicks(location, runs, workers, scheduler=None):
    """runs: [(settings, foot)] or [(settings, foot, ball)]; at most
    `workers` at a time, or on the cluster of `scheduler` (dispatch). A
    Kick or a RunError per run, in order."""
    return dispatch.run(location, [(kick_task, tuple(run)) for run in runs], workers, scheduler)
