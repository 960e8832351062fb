"""One getup trial: a player whose motion test tips the robot over onto its
back or belly and then gets up, against its own fresh sync server, judged
by the torso's true pose on the monitor port. Several trials side by side
through realserver.dispatch."""

from realserver import dispatch
from realserver.session import RunError, run_session

SIDES = ("back", "belly")
# Standing: the torso's up axis nearly vertical and the torso at standing height.
UPRIGHT = 0.9
STANDING_Z = 0.3
# Lying: the up axis tilted beyond 60 degrees.
LYING_UP = 0.5
# The torso has reached the ground once it lies this low, metres.
GROUND_Z = 0.15
# The goal: standing stably within this many seconds of reaching the ground.
STAND_WITHIN = 2.0
# Standing counts from the first sample at which the robot stands if it
# still stands, without having lain in between, this long after, seconds.
STABLE_SECONDS = 2.0
# Game seconds from play-on: the motion test stands 0.5 s, the tipping
# fall takes about 1 s, then the getup and the stable stand.
SETTLE_CYCLES = 25
SECONDS = 9.0
# The robot (uniform number 2) and the key of its body type.
UNUM = 2
TYPE_KEY = "/Vorant/RobotTypes/Player%d" % UNUM


def standing(m):
    """Whether a torso matrix (column-major, field frame) stands upright at height."""
    return m[10] > UPRIGHT and m[14] > STANDING_Z


def lying(m):
    """"back", "belly", "left side" or "right side" (the flank on the
    ground), or None while the torso is more upright than fallen."""
    if m[10] >= LYING_UP:
        return None
    forward_z, right_z = m[6], m[2]
    if abs(forward_z) >= abs(right_z):
        return "back" if forward_z > 0 else "belly"
    return "left side" if right_z > 0 else "right side"


def progress(m):
    """How near a torso is to standing, 0 to 1: its up axis's z times its
    height as a part of the standing height (sitting upright is about half)."""
    return max(0.0, min(1.0, m[10])) * min(1.0, m[14] / STANDING_Z)


def settings(side, robot_type, more=None):
    """Configuration values of a trial from `side` ("back" or "belly") with
    robot type `robot_type`; `more` adds values (an engine, a getup set)."""
    values = {"/Vorant/MotionTest/Enabled": "True", "/Vorant/MotionTest/Motion": "Getup",
              "/Vorant/MotionTest/Fall": side.capitalize(), "/Vorant/MotionTest/SettleCycles": SETTLE_CYCLES,
              TYPE_KEY: robot_type}
    values.update(more or {})
    return values


def judge(side, samples):
    """Figures of one trial from its samples [(game time, torso matrix)]:
    the side it came to rest on ("landed"), the game time the torso reached
    the ground ("ground", None when it never did), the seconds from then
    until it stood stably ("stood", None when it did not within the trial),
    whether it fell again after first standing up ("again") and how near it
    came to standing after reaching the ground ("progress", 1 standing)."""
    figures = {"side": side, "landed": None, "ground": None, "stood": None, "again": False, "progress": 0.0}
    fall = next((i for i, (_, m) in enumerate(samples) if lying(m)), None)
    if fall is None:
        return figures
    fall_time = samples[fall][0]
    # A stumble can tilt the torso past lying for a moment before the robot
    # comes down: the side is the one it lies on half a second on.
    rest = next((m for t, m in samples[fall:] if t >= fall_time + 0.5 and lying(m)), samples[-1][1])
    figures["landed"] = lying(rest)
    ground = next((i for i in range(fall, len(samples)) if lying(samples[i][1]) and samples[i][1][14] < GROUND_Z),
                  None)
    if ground is None:
        return figures
    figures["ground"] = round(samples[ground][0], 3)
    figures["progress"] = round(max(progress(m) for _, m in samples[ground:]), 3)
    up = False
    for i in range(ground, len(samples)):
        t, m = samples[i]
        up = up or standing(m)
        if not standing(m):
            figures["again"] = figures["again"] or (up and lying(m) is not None)
            continue
        # Judged at the first sample STABLE_SECONDS on, however far apart the samples are.
        later = next((j for j in range(i, len(samples)) if samples[j][0] >= t + STABLE_SECONDS), None)
        if later is None:
            break
        if standing(samples[later][1]) and all(lying(q) is None for _, q in samples[i:later + 1]):
            figures["stood"] = round(t - samples[ground][0], 3)
            break
    return figures


def run_trial(location, values, seconds=SECONDS, stop=None):
    """The samples [(game time, torso matrix)] of one trial with configuration `values`."""
    samples = []

    def sample(scene):
        index = scene.robots.get(("left", UNUM))
        now = scene.game_time()
        if index is not None and now is not None and (not samples or now > samples[-1][0]):
            samples.append((now, scene.world(index)))

    result = run_session(location, values, seconds, sample, unum=UNUM, stop=stop)
    return samples, result


def trial_task(location, stop, side, values, seconds):
    """The figures of one trial (judge) with the player's standard error under "errors"."""
    samples, result = run_trial(location, values, seconds, stop)
    figures = judge(side, samples)
    figures["errors"] = result.errors
    return figures


def run_trials(location, plans, workers, seconds=SECONDS, scheduler=None):
    """plans: [(side, configuration values)]; at most `workers` at a time,
    or on the cluster of `scheduler` (dispatch). Returns per plan its
    figures (trial_task), or the RunError that kept it from being judged."""
    return dispatch.run(location, [(trial_task, (side, values, seconds)) for side, values in plans], workers,
                        scheduler)


def describe(figures):
    """One trial as text."""
    if isinstance(figures, RunError):
        return "not judged: %s" % figures
    if figures["ground"] is None:
        return "from the %s: never reached the ground (landed: %s)" % (figures["side"], figures["landed"])
    stood = "did not stand" if figures["stood"] is None else "stood %.2f s after reaching the ground" % figures["stood"]
    return "from the %s (landed on the %s): %s%s" % (figures["side"], figures["landed"], stood,
                                                      ", fell again" if figures["again"] else "")
