"""The true scene of the recorded game, read straight from its monitor
messages by the monitor's scene reader: per game time (ms) the state after
the last message of that time, in the page's terms."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.join(HERE, "..", "..", "tools")
sys.path.insert(0, TOOLS)

from realserver import gamelog  # noqa: E402
from realserver.scene import Scene  # noqa: E402

# Alpha (goalkeeper 1, striker 9) against Beta (the same), 40 s of game time
# on a sync server, recorded by tools/record --every 5: kick-off left at
# 0.08 s (played on by the trainer at 8.3 s), the trainer's shot into the
# right goal at 20 s, Goal_Left from 20.92 s (score 1:0); both strikers lie
# at 21.76 s, as they are put back for the kick-off; KickOff_Right from
# 24.0 s, play-on again from 32.0 s.
GAME = os.path.join(HERE, "..", "fixtures", "game_2v2.log.xz")


def truth(path=GAME):
    states = {}
    scene = Scene()
    for message in gamelog.messages(path):
        scene.process(message)
        if scene.game_time() is None or scene.ball() is None:
            continue
        ball = scene.ball()
        states[int(round(scene.game_time() * 1000))] = {
            "playMode": scene.play_mode(),
            "score": [int(scene.header.get("score_left", 0)), int(scene.header.get("score_right", 0))],
            "robots": {key: (pose.x, pose.y, pose.fallen) for key, pose in scene.poses().items()},
            "headings": {key: pose.yaw for key, pose in scene.poses().items()},
            "ball": (ball[0], ball[1]),
        }
    return states
