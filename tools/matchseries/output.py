"""What a series leaves in its folder: one result file per game played
(games/game-NNN.json, written whole; a series started again on the folder
plays only the games without one), and, from all of them, games.csv,
series.json and goal-difference.png."""

import csv
import glob
import json
import os

from optimizer import files

from . import statistics
from .game import complete

GAMES = "games"
CSV = "games.csv"
JSON = "series.json"
PLOT = "goal-difference.png"


def result_path(folder, number):
    return os.path.join(folder, GAMES, "game-%03d.json" % number)


def write_result(folder, result):
    os.makedirs(os.path.join(folder, GAMES), exist_ok=True)
    files.replace(result_path(folder, result["game"]), json.dumps(result, indent=1) + "\n")


def read_results(folder, games):
    """{game number: result} of the complete result files of games 1 to
    `games` in the folder; a file that cannot be read or lacks a figure is
    left out (its game is played again)."""
    results = {}
    for path in glob.glob(os.path.join(folder, GAMES, "game-*.json")):
        try:
            with open(path) as f:
                result = json.load(f)
        except (OSError, ValueError):
            continue
        if isinstance(result, dict) and 1 <= result.get("game", 0) <= games and complete(result) is None:
            results[result["game"]] = result
    return results


def write_summary(folder, results, settings):
    """games.csv, series.json and the plot of the results; their paths."""
    ordered = sorted(results, key=lambda r: r["game"])
    with open(os.path.join(folder, CSV), "w", newline="") as out:
        writer = csv.DictWriter(out, fieldnames=statistics.columns())
        writer.writeheader()
        for result in ordered:
            writer.writerow(statistics.row(result))
    files.replace(os.path.join(folder, JSON),
                  json.dumps({"settings": settings, "summary": statistics.summary(ordered),
                              "fall_causes": {team: statistics.fall_causes(ordered, team)
                                              for team in statistics.TEAMS},
                              "games": ordered}, indent=1) + "\n")
    plot(os.path.join(folder, PLOT), ordered, settings)
    return [os.path.join(folder, name) for name in (CSV, JSON, PLOT)]


def plot(path, results, settings):
    """Goal difference per game (bars) and its running mean (line)."""
    import matplotlib
    matplotlib.use("Agg")
    from matplotlib import pyplot
    from matplotlib.ticker import MaxNLocator

    numbers = [r["game"] for r in results]
    differences = [statistics.goal_difference(r) for r in results]
    figure, axes = pyplot.subplots(figsize=(8, 4.5))
    axes.bar(numbers, differences, color=["tab:green" if d > 0 else "tab:red" if d < 0 else "tab:gray"
                                          for d in differences], label="goal difference")
    axes.plot(numbers, statistics.running_means(differences), color="black", marker="o", label="running mean")
    axes.axhline(0.0, color="gray", linewidth=0.8)
    # Whole goals, and at least one either way so that draws show as draws.
    axes.yaxis.set_major_locator(MaxNLocator(integer=True))
    axes.set_ylim(min(differences + [-1]) - 0.5, max(differences + [1]) + 0.5)
    axes.set_xlabel("game")
    axes.set_ylabel("goals, ours minus theirs")
    axes.set_title("%s vs %s, halves of %g s: %s"
                   % (settings["ours"], settings["theirs"], settings["half"],
                      statistics.estimate(statistics.summary(results))))
    if numbers:
        axes.set_xticks(numbers)
    axes.legend(loc="best")
    figure.tight_layout()
    figure.savefig(path, dpi=100)
    pyplot.close(figure)
