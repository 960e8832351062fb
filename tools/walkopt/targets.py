"""The target runs of the walk, each judged by the true poses: forward at
0.1 m per step, sideways at 0.05 m per step to the right and turning on the
spot at 10 degrees per step, for 30 s each; standing, walking forward at
full speed, then stopping; and the course of abrupt changes with random
requests of its own (none the optimizer walks), which must not topple it."""

from realserver.walk import RunError, run_walks, walk_settings

from . import course as courses

SECONDS = 30.0
# Stand, walk at full speed, stop: legs and the windows judged, game seconds.
START_STOP = "2 stand; 8 %g 0 0; 5 stop" % courses.FORWARD
START_STOP_SECONDS = 15.0
START_STOP_FULL_SPEED = (6.0, 10.0)
START_STOP_AT_REST = (13.5, 15.0)

KINDS = ("forward", "sideways", "turning", "start-stop", "changes")
# The random legs of the runs of the course of changes are drawn from these
# seeds on: the optimizer draws its own from 1 on, one per generation.
CHANGES_SEED = 1001


def changes_legs(number):
    """The legs of run `number` of the course of changes."""
    return courses.FULL.for_generation(CHANGES_SEED - courses.FULL.seconds_of["random_seed"] + number)


def run_settings(kind, gait_settings=None, number=0):
    """(settings, game seconds) of run `number` of `kind`."""
    if kind == "forward":
        return walk_settings(forward=courses.FORWARD, gait=gait_settings), SECONDS
    if kind == "sideways":
        return walk_settings(lateral=courses.LATERAL, gait=gait_settings), SECONDS
    if kind == "turning":
        return walk_settings(rotation=courses.ROTATION, gait=gait_settings), SECONDS
    if kind == "start-stop":
        return walk_settings(course=START_STOP, gait=gait_settings), START_STOP_SECONDS
    if kind == "changes":
        legs = changes_legs(number)
        return walk_settings(course=courses.Course.text(legs), gait=gait_settings), courses.Course.seconds(legs)
    raise ValueError(kind)


def judge(kind, track):
    """Figures of one run: its fall (game seconds or None) and, by kind,
    speed (m/s; sideways to the right) or turn rate (deg/s), heading
    deviation (deg), drift or distance moved (m)."""
    fall = track.first_fall()
    start = track.samples[0][0] if track.samples else 0.0
    figures = {"fall": None if fall is None else round(fall - start, 2), "seconds": track.duration()}
    if track.duration() <= 0:
        return figures
    forward, sideways = track.displacement()
    if kind == "forward":
        figures.update(speed=track.speed()[0], heading=track.heading_deviation(), drift=sideways,
                       distance=forward)
    elif kind == "sideways":
        figures.update(speed=-track.speed()[1], heading=track.heading_deviation(), drift=forward,
                       distance=-sideways)
    elif kind == "turning":
        figures.update(turn=track.speed()[2], moved=(forward ** 2 + sideways ** 2) ** 0.5)
    elif kind == "changes":
        figures.update(moved=(forward ** 2 + sideways ** 2) ** 0.5)
    elif kind == "start-stop":
        full = track.window(*START_STOP_FULL_SPEED)
        rest = track.window(*START_STOP_AT_REST)
        figures.update(speed=full.speed()[0] if full.duration() > 0 else 0.0,
                       rest=sum(v * v for v in rest.speed()[:2]) ** 0.5 if rest.duration() > 0 else None)
    return figures


def describe(kind, figures):
    if "seconds" not in figures:
        return "not judged"
    fall = "no fall" if figures["fall"] is None else "fell at %.1f s" % figures["fall"]
    if kind in ("forward", "sideways"):
        return ("%.3f m/s over %.1f s (%.2f m), heading within %.1f deg, drift %.2f m, %s"
                % (figures["speed"], figures["seconds"], figures["distance"], figures["heading"],
                   figures["drift"], fall))
    if kind == "turning":
        return "%.1f deg/s over %.1f s, moved %.2f m, %s" % (figures["turn"], figures["seconds"], figures["moved"],
                                                             fall)
    if kind == "changes":
        return "%.1f s of abrupt and random requests, %.2f m from the start, %s" % (figures["seconds"],
                                                                                  figures["moved"], fall)
    rest = "n/a" if figures.get("rest") is None else "%.3f m/s" % figures["rest"]
    return "full speed %.3f m/s, speed at rest %s, %s" % (figures.get("speed", 0.0), rest, fall)


def measure(location, kinds, runs, gait_settings=None, workers=3, scheduler=None):
    """[(kind, figures or RunError)] for `runs` runs of every kind."""
    plan = [(kind, number) for kind in kinds for number in range(runs)]
    outcomes = run_walks(location, [run_settings(kind, gait_settings, number) for kind, number in plan], workers,
                         scheduler)
    return [(kind, outcome if isinstance(outcome, RunError) else judge(kind, outcome.track))
            for (kind, _), outcome in zip(plan, outcomes)]


def margin(kind, figures):
    """How far a judged run is above its target (1 = just reached); 0 for a
    fall or a run that could not be judged."""
    if isinstance(figures, RunError) or figures["fall"] is not None or "seconds" not in figures:
        return 0.0
    if kind == "forward":
        return figures["speed"] / courses.TARGET_FORWARD
    if kind == "sideways":
        return figures["speed"] / courses.TARGET_SIDEWAYS
    if kind == "turning":
        return figures["turn"] / courses.TARGET_TURN
    if kind == "start-stop":
        return 1.0 if figures["rest"] is not None and figures["rest"] < 0.05 else 0.0
    # The course of changes only has to be walked without a fall.
    return 1.0
