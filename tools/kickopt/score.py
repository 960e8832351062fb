"""How a kick is scored: the ball's distance along the aimed direction,
less a share for every degree it goes off beyond a few, and a fall costs
more than any distance gains (an early fall more than a late one)."""

# Degrees off the aim a kick may go without cost, the cost per degree
# beyond, and the most it costs; a ball that moved less than ONE_METRE
# costs less for it, down to nothing for one that did not move (its
# direction means little).
FREE_DIRECTION = 4.0
DIRECTION_PENALTY = 0.3       # metres per degree
MOST_DIRECTION_PENALTY = 10.0
ONE_METRE = 1.0
FALL_PENALTY = 15.0           # metres, for a fall as the kick begins
# A fall costs less the later it comes: this share less at LATE_FALL game
# seconds into the kick and after.
LATE_FALL = 5.0
LATE_FALL_DISCOUNT = 1.0 / 3.0

# What the long kick must reach in every run.
LEAST_ALONG = 12.0            # metres along the aim
LARGEST_DIRECTION = 10.0      # degrees off


def score(figures, fall_penalty=FALL_PENALTY):
    """The score of a kick's figures; `fall_penalty` what a fall as the kick
    begins costs (a search for distance first may let falls cost less)."""
    off = min(MOST_DIRECTION_PENALTY, DIRECTION_PENALTY * max(0.0, abs(figures["direction"]) - FREE_DIRECTION))
    value = figures["along"] - off * min(1.0, figures["distance"] / ONE_METRE)
    if figures["fell"] is not None:
        value -= fall_penalty * (1.0 - LATE_FALL_DISCOUNT * min(1.0, figures["fell"] / LATE_FALL))
    return value


def reaches_target(figures):
    """The long kick's goal: far enough, on target, the kicker still up."""
    return (figures["fell"] is None and figures["along"] >= LEAST_ALONG
            and abs(figures["direction"]) <= LARGEST_DIRECTION)
