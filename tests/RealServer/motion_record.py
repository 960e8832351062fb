"""Whole-torso records for the motion-engine cases: which way a robot lies
and where the ball goes, from the true scene on the monitor port."""

import math
import time

from getupopt import trial


class Sample:
    """A robot's torso matrix (column-major, field frame) and the ball at one game time."""

    __slots__ = ("time", "m", "ball")

    def __init__(self, game_time, m, ball):
        self.time, self.m, self.ball = game_time, m, ball

    @property
    def z(self):
        return self.m[14]

    def lying(self):
        """"back", "belly", "left side" or "right side" (the flank on the
        ground), or None while the torso is more upright than fallen."""
        return trial.lying(self.m)

    def frame(self):
        """Position and unit forward and left directions of the torso on the field."""
        fx, fy = self.m[4], self.m[5]
        n = math.hypot(fx, fy) or 1.0
        fx, fy = fx / n, fy / n
        return (self.m[12], self.m[13]), (fx, fy), (-fy, fx)


def torso(scene, side="left", unum=2):
    index = scene.robots.get((side, unum))
    return None if index is None else scene.world(index)


def record(case, monitor, seconds, side="left", unum=2):
    """Samples until `seconds` of game time have passed; fails the case when
    the game clock stops or the server goes away."""
    samples = []

    def sample(scene):
        m = torso(scene, side, unum)
        now = scene.game_time()
        if m is not None and now is not None and (not samples or now > samples[-1].time):
            samples.append(Sample(now, m, scene.ball()))

    start = monitor.scene.game_time() or 0.0
    deadline = time.monotonic() + max(60.0, 4.0 * seconds)
    # Every message is sampled: a sync server can send many between polls.
    while (monitor.scene.game_time() or 0.0) < start + seconds:
        if time.monotonic() > deadline:
            case.fail("the game clock did not advance by %g s within the time allowed" % seconds)
        if not monitor.poll(0.05, on_message=sample):
            case.fail("the server went away")
    return samples


def point_ahead(sample, forward, left):
    """Field point `forward` metres ahead of the torso and `left` to its left."""
    (x, y), (fx, fy), (lx, ly) = sample.frame()
    return x + forward * fx + left * lx, y + forward * fy + left * ly
