"""A whole game of two halves refereed from the monitor port: the trainer
kicks off each half (the second to the right team), plays on a set piece
nobody ends within STALLED_SET_PIECE game seconds, and, for halves shorter
than the server's, moves the clock on to the end of the half."""

import time

STALLED_SET_PIECE = 15.0        # game seconds before the trainer says play on
FULL_HALF = 300.0               # the server's half, game seconds
RUNNING_MODES = ("PlayOn",)
WAITING_MODES = ("BeforeKickOff", "GameOver", "Goal_Left", "Goal_Right")
# Wall seconds the game clock may stand still before the game counts as hung.
CLOCK_STANDS = 120.0


class GameError(RuntimeError):
    """The game did not reach its end: the server went away or hung, or it was stopped."""


def play(monitor, half_seconds, on_message=None, log=None, on_poll=None, stop=None):
    """Runs both halves of `half_seconds` game seconds (at most FULL_HALF);
    on_message(scene) for every monitor message, on_poll(scene) after every
    poll, log(text) at each change of play mode. Returns how often the
    trainer ended a stalled set piece; a GameError when the game did not end."""
    interventions = 0
    mode_since = (None, 0.0)
    halves_started = 0
    clock = (None, time.monotonic())
    while True:
        if stop is not None and stop.is_set():
            raise GameError("stopped")
        if not monitor.poll(0.05, on_message=on_message):
            raise GameError("the server went away")
        scene = monitor.scene
        mode, now = scene.play_mode(), scene.game_time() or 0.0
        if now != clock[0]:
            clock = (now, time.monotonic())
        elif time.monotonic() - clock[1] > CLOCK_STANDS:
            raise GameError("the game clock stood at %.1f s for %g s" % (now, CLOCK_STANDS))
        if on_poll is not None:
            on_poll(scene)
        if mode != mode_since[0]:
            mode_since = (mode, now)
            if log is not None:
                log("%6.1f s  %s  score %s-%s" % (now, mode, int(scene.header.get("score_left", 0)),
                                                   int(scene.header.get("score_right", 0))))
        if mode == "GameOver":
            return interventions
        if mode == "BeforeKickOff" and halves_started < 2:
            if halves_started == 0 or now >= half_seconds:
                monitor.kick_off("Left" if halves_started == 0 else "Right")
                halves_started += 1
                mode_since = (None, now)
                monitor.wait_until(lambda s: s.play_mode() != "BeforeKickOff", 10.0)
        elif mode not in RUNNING_MODES + WAITING_MODES and now - mode_since[1] > STALLED_SET_PIECE:
            monitor.set_play_mode("PlayOn")
            interventions += 1
            mode_since = (None, now)
        # A shorter half: move the clock to the end of the server's half.
        half_end = FULL_HALF * halves_started
        if half_seconds < FULL_HALF and now >= half_end - FULL_HALF + half_seconds and now < half_end - 1.0:
            monitor.send("(time %g)" % (half_end - 0.5))
