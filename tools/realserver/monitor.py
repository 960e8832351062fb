"""Client of the server's monitor port: keeps the true scene up to date,
sends trainer commands (move a robot or the ball, change the play mode) and
keeps a game log of what it receives when asked to (gamelog.py)."""

import time

from . import gamelog as gamelogs
from .framing import FramedConnection
from .scene import Scene


class Monitor:
    def __init__(self, port, host="127.0.0.1", timeout=10.0, gamelog=None):
        """gamelog: a GameLog to record into; without one, a log in
        TARNWICK_GAMELOG_DIR when that is set."""
        self.connection = FramedConnection(host, port, timeout)
        self.scene = Scene()
        if gamelog is None:
            path = gamelogs.session_path()
            gamelog = gamelogs.GameLog(path) if path else None
        self.gamelog = gamelog

    def poll(self, wait=0.05, on_message=None):
        """Processes what has arrived (waiting up to `wait` s for it), calling
        on_message(scene) after each message; asks for a whole scene again
        when an update did not fit. Returns False once the server has closed
        the port."""
        for message in self.connection.receive(wait):
            if self.gamelog is not None:
                self.gamelog.write(message)
            self.scene.process(message)
            if on_message is not None:
                on_message(self.scene)
        if self.scene.out_of_step and not self.connection.closed:
            self.send("(reqfullstate)")
            self.scene.out_of_step = False
        return not self.connection.closed

    def wait_until(self, condition, timeout, on_poll=None):
        """Polls until condition(scene) holds; False after `timeout` wall
        seconds or when the server went away."""
        deadline = time.monotonic() + timeout
        while True:
            if condition(self.scene):
                return True
            if time.monotonic() >= deadline or not self.poll(0.02):
                return condition(self.scene)
            if on_poll is not None:
                on_poll(self.scene)

    def refresh(self, timeout=5.0):
        """Whole scene again: the server drops monitor messages while this
        client is behind, and updates carry only what moved since."""
        seen = self.scene.full_states
        self.send("(reqfullstate)")
        return self.wait_until(lambda s: s.full_states > seen, timeout)

    def send(self, command):
        if not self.connection.closed:
            try:
                self.connection.send(command)
            except OSError:
                self.connection.closed = True

    def set_play_mode(self, name):
        self.send("(playMode %s)" % name)

    def kick_off(self, side="Left"):
        self.send("(kickOff %s)" % side)

    def move_robot(self, side, unum, x, y, yaw_deg, z=0.4):
        """Puts a robot at (x, y) facing yaw_deg (the trainer's angle is the
        yaw minus 90)."""
        self.send("(agent (unum %d) (team %s) (move %g %g %g %g))"
                  % (unum, side.capitalize(), x, y, z, yaw_deg - 90.0))

    def move_ball(self, x, y, z=0.042, vx=0.0, vy=0.0, vz=0.0):
        self.send("(ball (pos %g %g %g) (vel %g %g %g))" % (x, y, z, vx, vy, vz))

    def close(self):
        self.connection.close()
        if self.gamelog is not None:
            self.gamelog.close()
