"""Runs the player against a real rcssserver3d and judges it by the true
state the server shows on its monitor port.

    server.locate()            where the server comes from (or why there is none)
    server.Server              one fresh server on free loopback ports
    monitor.Monitor            true poses, ball, play mode; trainer commands
    player.Player              one player process with its own configuration
    team.Team                  eleven players through start.sh / kill.sh
"""
