"""Samples of one robot's true pose over game time, and the figures a case
judges a motion by."""

import math


class Track:
    def __init__(self):
        self.samples = []   # (game time, Pose)

    def add(self, game_time, pose):
        if pose is not None and game_time is not None:
            if not self.samples or game_time > self.samples[-1][0]:
                self.samples.append((game_time, pose))

    def duration(self):
        return self.samples[-1][0] - self.samples[0][0] if len(self.samples) > 1 else 0.0

    def first_fall(self):
        """Game time of the first sample with the robot fallen, or None."""
        return next((t for t, pose in self.samples if pose.fallen), None)

    def displacement(self):
        """(forward, sideways to the left) of the whole track in the frame of
        the first pose's heading, metres."""
        (_, a), (_, b) = self.samples[0], self.samples[-1]
        heading = math.radians(a.yaw)
        dx, dy = b.x - a.x, b.y - a.y
        return (dx * math.cos(heading) + dy * math.sin(heading),
                -dx * math.sin(heading) + dy * math.cos(heading))

    def headings(self):
        """Heading of every sample relative to the first, degrees
        (counter-clockwise positive), unwrapped."""
        total = 0.0
        turns = [0.0] if self.samples else []
        for (_, a), (_, b) in zip(self.samples, self.samples[1:]):
            total += (b.yaw - a.yaw + 180.0) % 360.0 - 180.0
            turns.append(total)
        return turns

    def turned(self):
        """Total turn in degrees (counter-clockwise positive), unwrapped."""
        turns = self.headings()
        return turns[-1] if turns else 0.0

    def heading_deviation(self):
        """Largest heading away from the first, degrees."""
        return max((abs(t) for t in self.headings()), default=0.0)

    def window(self, begin, end):
        """The samples from `begin` to `end` seconds after the first one."""
        part = Track()
        if self.samples:
            start = self.samples[0][0]
            part.samples = [(t, pose) for t, pose in self.samples if begin <= t - start <= end]
        return part

    def speed(self):
        """(forward m/s, sideways m/s, turn deg/s) over the whole track."""
        seconds = self.duration()
        if seconds <= 0:
            return (0.0, 0.0, 0.0)
        forward, sideways = self.displacement()
        return (forward / seconds, sideways / seconds, self.turned() / seconds)
