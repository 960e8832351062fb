"""What a series of games shows: the mean goal difference (ours minus
theirs) with its standard error, wins, draws and losses, and the table of
the games. Pure functions of the games' results (dicts as game.play_game
returns them)."""

import collections
import math

from realserver.falls import CONTACTS, activity_row

TEAMS = ("ours", "theirs")
# The per-team figures of a game, in the order of the table and the CSV:
# (key in a result, column heading, cell format).
FIGURES = (
    ("score", "goals", "%d"),
    ("falls_per_player_minute", "falls/player-min", "%.2f"),
    ("ball_in_own_half", "ball in own half", "%.2f"),
    ("kicks_requested", "kicks", "%d"),
    ("dead_players", "dead", "%d"),
)


def goal_difference(result):
    return result["score"]["ours"] - result["score"]["theirs"]


def mean(values):
    return sum(values) / len(values) if values else None


def standard_error(values):
    """The sample standard deviation (n - 1) over the square root of n;
    None for fewer than two values."""
    if len(values) < 2:
        return None
    centre = mean(values)
    return math.sqrt(sum((v - centre) ** 2 for v in values) / (len(values) - 1) / len(values))


def running_means(values):
    total, means = 0.0, []
    for count, value in enumerate(values, 1):
        total += value
        means.append(total / count)
    return means


def summary(results):
    """{"games", "mean_goal_difference", "standard_error", "wins", "draws",
    "losses", "goals_ours", "goals_theirs"} of the results."""
    differences = [goal_difference(r) for r in results]
    return {"games": len(results), "mean_goal_difference": mean(differences),
            "standard_error": standard_error(differences),
            "wins": sum(d > 0 for d in differences), "draws": sum(d == 0 for d in differences),
            "losses": sum(d < 0 for d in differences),
            "goals_ours": sum(r["score"]["ours"] for r in results),
            "goals_theirs": sum(r["score"]["theirs"] for r in results)}


def estimate(figures):
    """The running estimate as text: "+0.50 ± 0.29" ("± ?" below two games)."""
    if figures["mean_goal_difference"] is None:
        return "no game yet"
    error = figures["standard_error"]
    return "%+.2f ± %s" % (figures["mean_goal_difference"], "?" if error is None else "%.2f" % error)


def row(result):
    """{column: value} of one game: its number, goal difference and each
    figure per team (None where a team does not report it)."""
    cells = {"game": result["game"], "goal_difference": goal_difference(result)}
    for key, _, _ in FIGURES:
        for team in TEAMS:
            cells["%s_%s" % (key, team)] = result[key][team]
    return cells


def columns():
    return ["game", "goal_difference"] + ["%s_%s" % (key, team) for key, _, _ in FIGURES for team in TEAMS]


def _cell(value, form):
    return "-" if value is None else form % value


def table(results):
    """Lines of the games' table (one row a game, each figure as ours / theirs),
    then the summary line."""
    heading = ["game", "GD"] + ["%s ours/theirs" % title for _, title, _ in FIGURES]
    lines = ["| " + " | ".join(heading) + " |", "|" + "---|" * len(heading)]
    for result in sorted(results, key=lambda r: r["game"]):
        cells = ["%d" % result["game"], "%+d" % goal_difference(result)]
        cells += ["%s / %s" % tuple(_cell(result[key][team], form) for team in TEAMS) for key, _, form in FIGURES]
        lines.append("| " + " | ".join(cells) + " |")
    figures = summary(results)
    lines.append("")
    lines.append("%d games: mean goal difference %s (standard error), wins/draws/losses %d/%d/%d, goals %d:%d"
                 % (figures["games"], estimate(figures), figures["wins"], figures["draws"], figures["losses"],
                    figures["goals_ours"], figures["goals_theirs"]))
    return lines


def fall_causes(results, team):
    """{activity row: Counter of contact classes} of the team's falls in
    play-on over all the results (a result without its falls adds none)."""
    causes = collections.defaultdict(collections.Counter)
    for result in results:
        for fall in result.get("falls", {}).get(team) or ():
            causes[activity_row(fall["activity"])][fall["contact"]] += 1
    return causes


def cause_table(results):
    """Lines of each team's falls summed by cause: what the player was doing
    (rows, the largest share first) and how near another robot was."""
    lines = []
    for team in TEAMS:
        causes = fall_causes(results, team)
        total = sum(sum(counts.values()) for counts in causes.values())
        if not total:
            continue
        heading = ["%s: falls while" % team] + list(CONTACTS) + ["all", "share"]
        lines += ["", "| " + " | ".join(heading) + " |", "|" + "---|" * len(heading)]
        rows = sorted(causes.items(), key=lambda item: (-sum(item[1].values()), item[0]))
        everything = sum((counts for _, counts in rows), collections.Counter())
        for name, counts in rows + [("all", everything)]:
            count = sum(counts.values())
            lines.append("| " + " | ".join([name] + [str(counts[c]) for c in CONTACTS]
                                           + [str(count), "%.0f %%" % (100.0 * count / total)]) + " |")
    return lines
