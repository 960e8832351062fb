"""Walk optimizer: searches the walking engine's gait set with CMA-ES in a
real rcssserver3d (sync mode), judging each candidate by the true poses of a
fixed course.

    gait     the parameters searched, their ranges, the set as configuration
    course   the course walked and how a run of it is scored
    search   the CMA-ES search: parallel runs, its log, resuming from it
    targets  the target runs (forward, sideways, turning, start and stop)

Run `python3 tools/walkopt --help`.
"""
