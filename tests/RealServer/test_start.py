"""Starting a player against a fresh server, ten times: beaming a robot that
has not settled can end the server's process, so every start must leave the
server running and the robot standing at its formation position."""

import math

from realserver.case import RealServerCase

FORMATION = (-11.0, 3.0, 0.0)   # player 2 before the own kick-off
STARTS = 10


class Start(RealServerCase):
    def test_ten_starts_keep_the_server_alive_and_the_robot_at_its_position(self):
        errors = []
        for attempt in range(STARTS):
            server, monitor = self.start_server(sync=True)
            player = self.start_player(server, unum=2)
            self.wait_for_robot(monitor)
            # Long enough for the settle time, the beam and the landing.
            self.wait_wall(monitor, 2.0)
            monitor.refresh()
            pose = monitor.scene.pose("left", 2)
            alive = server.running() and not server.crashed()
            self.assertTrue(alive, "start %d: the server ended:\n%s" % (attempt + 1, server.log_tail()))
            self.assertTrue(player.running(), "start %d: the player ended:\n%s" % (attempt + 1, player.errors()))
            distance = math.hypot(pose.x - FORMATION[0], pose.y - FORMATION[1])
            turn = abs((pose.yaw - FORMATION[2] + 180.0) % 360.0 - 180.0)
            errors.append((distance, turn))
            self.assertLess(distance, 0.3, "start %d: robot at %s" % (attempt + 1, pose))
            self.assertLess(turn, 20.0, "start %d: robot at %s" % (attempt + 1, pose))
            self.assertGreater(pose.up, 0.9, "start %d: robot not upright: %s" % (attempt + 1, pose))
            self.assertLess(pose.z, 0.395, "start %d: robot still in the air: %s" % (attempt + 1, pose))
            player.stop()
            server.stop()
        self.figure("%d starts, server alive in all; distance to the formation position at most %.3f m, "
                    "turn at most %.1f deg" % (STARTS, max(d for d, _ in errors), max(t for _, t in errors)))
