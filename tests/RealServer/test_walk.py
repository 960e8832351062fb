"""The walk test in play-on: a fixed step request, judged by the true poses."""

from realserver.case import RealServerCase


class Walk(RealServerCase):
    def walk(self, forward=0.0, lateral=0.0, rotation=0.0, seconds=30.0):
        settings = {"/Vorant/WalkTest/Enabled": "True", "/Vorant/WalkTest/Forward": forward,
                    "/Vorant/WalkTest/Lateral": lateral, "/Vorant/WalkTest/Rotation": rotation}
        server, monitor = self.start_server(sync=True)
        player = self.start_player(server, unum=2, settings=settings)
        self.wait_for_robot(monitor)
        self.wait_wall(monitor, 2.0)
        monitor.set_play_mode("PlayOn")
        track = self.run_game_seconds(monitor, seconds)
        self.assertTrue(player.running(), player.errors())
        self.assertIsNone(track.first_fall(), "fell at game time %s" % track.first_fall())
        return track

    def test_forward_at_a_tenth_of_a_metre_per_step(self):
        track = self.walk(forward=0.1)
        speed, _, _ = track.speed()
        forward, sideways = track.displacement()
        self.figure("forward 0.1 m/step for %.1f s: %.3f m/s, no fall, sideways drift %.2f m over %.2f m, "
                    "heading drift %.1f deg (%.2f deg/s)" % (track.duration(), speed, sideways, forward,
                                                             track.turned(), track.turned() / track.duration()))
        self.assertGreaterEqual(speed, 0.4)

    def test_sideways(self):
        track = self.walk(lateral=0.04, seconds=20.0)
        _, sideways, turn = track.speed()
        self.figure("sideways 0.04 m/step to the right for %.1f s: %.3f m/s, no fall, heading drift %.1f deg"
                    % (track.duration(), -sideways, track.turned()))
        self.assertLess(sideways, -0.02)

    def test_turning_on_the_spot(self):
        track = self.walk(rotation=10.0, seconds=20.0)
        _, _, turn = track.speed()
        forward, sideways = track.displacement()
        self.figure("turning 10 deg/step for %.1f s: %.1f deg/s, no fall, moved %.2f m"
                    % (track.duration(), turn, (forward ** 2 + sideways ** 2) ** 0.5))
        self.assertGreater(abs(turn), 5.0)
