"""Figures of a whole match from the monitor's true scene: every robot's
falls and whether it stood up again, the ball's path while play is on
(credited to the side with a robot nearest to the ball), how long each
side had a robot at the ball, goals, and the
requests the players report on their output. Each fall in play-on also
gets its circumstances (falls.py)."""

import math
import re

from .falls import SceneHistory

# A torso this upright (z of its up axis) and this high stands on its feet.
STANDING_UP = 0.9
STANDING_Z = 0.3
# A robot whose torso is this near the ball (m, on the ground) is at it.
AT_BALL = 0.5
# Farther than this between two monitor samples the ball was placed, not played.
PLACED_BALL = 1.0
# A longer step of the game clock between two samples was the trainer moving
# the clock on, not play (game seconds).
CLOCK_MOVED = 5.0
SIDES = ("left", "right")

_GETUP = re.compile(r"^getup requested, game time ([\d.]+)$", re.M)
_KICK = re.compile(r"^kick requested, game time ([\d.]+)$", re.M)


class Fall:
    def __init__(self, side, unum, start, play_on):
        self.side, self.unum, self.start, self.play_on = side, unum, start, play_on
        self.end = None     # game time the robot stood again, None while it lies
        self.robot_type = "?"
        self.nearest = None     # smallest distance to another robot just before, m
        self.touched_by = []    # (side, unum) of the robots that touched it just before
        self.activity = None    # what its player says it was doing (falls.pair_activities)


class Requests:
    """Game times of the getups and kicks one player reports requesting."""

    def __init__(self, output):
        self.getups = [float(t) for t in _GETUP.findall(output)]
        self.kicks = [float(t) for t in _KICK.findall(output)]


class MatchRecord:
    def __init__(self):
        self.falls = []
        self.lying = {}                 # (side, unum) -> Fall still open
        self.ball_path = {side: 0.0 for side in SIDES}
        self.play_on_seconds = 0.0
        self.ball_in_half = {side: 0.0 for side in SIDES}   # play-on seconds with the ball in that side's half
        self.at_ball = {side: 0.0 for side in SIDES}        # play-on seconds with a robot of that side at the ball
        self.last = None                # (game time, play mode, ball) of the previous sample
        self.end = None
        self.robots = {}                # (side, unum) -> robot type of every robot seen
        self.history = SceneHistory()

    def add(self, scene):
        """Takes one monitor sample; samples without a new game time are ignored."""
        now, mode, ball = scene.game_time(), scene.play_mode(), scene.ball()
        if now is None or ball is None or (self.last is not None and now <= self.last[0]):
            return
        poses = scene.poses()
        self.robots.update((key, scene.robot_types.get(key, "?")) for key in poses)
        self.history.add(now, scene)
        for key, pose in poses.items():
            fall = self.lying.get(key)
            if fall is None and pose.fallen:
                fall = Fall(key[0], key[1], now, mode == "PlayOn")
                if fall.play_on:
                    fall.robot_type = self.robots[key]
                    fall.nearest, fall.touched_by = self.history.surroundings(key)
                self.falls.append(fall)
                self.lying[key] = fall
            elif fall is not None and pose.up > STANDING_UP and pose.z > STANDING_Z:
                fall.end = now
                del self.lying[key]
        if (self.last is not None and mode == "PlayOn" and self.last[1] == "PlayOn"
                and now - self.last[0] < CLOCK_MOVED):
            self.play_on_seconds += now - self.last[0]
            self.ball_in_half["left" if ball[0] < 0.0 else "right"] += now - self.last[0]
            for side in {key[0] for key, pose in poses.items()
                         if math.hypot(pose.x - ball[0], pose.y - ball[1]) <= AT_BALL}:
                self.at_ball[side] += now - self.last[0]
            moved = math.hypot(ball[0] - self.last[2][0], ball[1] - self.last[2][1])
            if moved < PLACED_BALL and poses:
                nearest = min(poses, key=lambda k: math.hypot(poses[k].x - ball[0], poses[k].y - ball[1]))
                self.ball_path[nearest[0]] += moved
        self.last = (now, mode, ball)
        self.end = now

    def falls_of(self, side):
        return [f for f in self.falls if f.side == side]

    def judged(self, seconds):
        """Falls in play-on that began at least `seconds` before the end of the record."""
        return [f for f in self.falls if f.play_on and f.start <= self.end - seconds]

    @staticmethod
    def stood_within(fall, seconds):
        return fall.end is not None and fall.end - fall.start <= seconds

    @staticmethod
    def getup_requested(fall, requests, seconds, early=1.0):
        """Whether the player asked for its getup within `seconds` of the fall
        (or a little before the torso counted as fallen: its own filter may
        see the fall coming)."""
        return any(fall.start - early <= t <= fall.start + seconds for t in requests.getups)
