"""CMA-ES in the real server, for any set of numbers that shapes a motion:

    space    the searched keys with their ranges, mapped to the unit cube
    command  the end of an optimizer's command line: the server found, Ctrl-C
    search   the resumable search: a generation's candidates evaluated
             together, every run logged, the log replayed on a restart
    command  the player copy a search runs, finding the server, stopping

The walk, getup and kick optimizers (tools/walkopt, ...) say what a
candidate is, how it is run and how it is scored.
"""
