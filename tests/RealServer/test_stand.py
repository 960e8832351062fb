"""One player through before-kick-off, the own kick-off and play-on, standing:
in play-on the walk test's course holds it at a stand instead of the
behaviour sending it after the ball (the chase and match cases play)."""

from realserver.case import RealServerCase


class Stand(RealServerCase):
    def test_stands_through_kick_off_and_play_on(self):
        server, monitor = self.start_server(sync=True)
        player = self.start_player(server, unum=2, settings={"/Vorant/WalkTest/Enabled": "True",
                                                             "/Vorant/WalkTest/Course": "1 stand"})
        self.wait_for_robot(monitor)
        self.wait_wall(monitor, 2.0)
        monitor.kick_off("Left")
        kick_off = self.run_game_seconds(monitor, 2.0)
        monitor.set_play_mode("PlayOn")
        play_on = self.run_game_seconds(monitor, 20.0)
        for phase, track in (("kick-off", kick_off), ("play-on", play_on)):
            self.assertIsNone(track.first_fall(), "fell during %s at game time %s" % (phase, track.first_fall()))
        self.assertTrue(player.running(), player.errors())
        start, end = play_on.samples[0][1], play_on.samples[-1][1]
        self.figure("no fall in %.1f s of kick-off and %.1f s of play-on; torso height %.3f m at the end, "
                    "moved %.3f m" % (kick_off.duration(), play_on.duration(), end.z,
                                      ((end.x - start.x) ** 2 + (end.y - start.y) ** 2) ** 0.5))
