"""Kick optimizer: searches the long kick's key-frame set with CMA-ES in a
real rcssserver3d (sync mode), per NAO body type, judging each candidate by
where the ball goes in the true scene and whether the kicker stays up.

    kickset  the set as configuration rows, the searched keys and ranges
    trial    one kick: the ball put at the foot, the kick judged
    score    how a kick is scored, and the long kick's goal
    search   the CMA-ES search: parallel runs, its log, resuming from it

Run `python3 tools/kickopt --help`.
"""
