"""The server going away mid-game ends the player with its message and
exit status 2."""

from realserver.case import RealServerCase


class ServerLoss(RealServerCase):
    def test_player_exits_with_status_two_when_the_server_goes_away(self):
        server, monitor = self.start_server(sync=True)
        player = self.start_player(server, unum=2)
        self.wait_for_robot(monitor)
        monitor.set_play_mode("PlayOn")
        self.run_game_seconds(monitor, 2.0)
        server.stop()
        status = player.wait(10.0)
        self.assertEqual(status, 2, "exit status %s\n%s" % (status, player.errors()))
        self.assertIn("closed by the server", player.errors())
        self.figure("server stopped in play-on: player exit status %d, message: %s"
                    % (status, player.errors().strip().splitlines()[-1]))
