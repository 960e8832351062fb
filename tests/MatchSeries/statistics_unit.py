"""The statistics of a match series on hand-worked series: the mean goal
difference, its standard error (sample deviation over the root of the
count), wins, draws and losses, the running mean and the table."""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))

from matchseries import statistics  # noqa: E402


def game(number, ours, theirs, falls=(0.5, 0.25), kicks=(12, None), dead=(0, None)):
    return {"game": number, "score": {"ours": ours, "theirs": theirs},
            "falls_per_player_minute": {"ours": falls[0], "theirs": falls[1]},
            "ball_in_own_half": {"ours": 0.375, "theirs": 0.625},
            "kicks_requested": {"ours": kicks[0], "theirs": kicks[1]},
            "dead_players": {"ours": dead[0], "theirs": dead[1]}}


# Goal differences 2, 0, -1, 2: mean 3/4; deviations 1.25, -0.75, -1.75,
# 1.25 square to 6.75 in all, over n - 1 = 3 gives 2.25, so the deviation
# is 1.5 and the standard error 1.5 / sqrt(4) = 0.75.
FOUR = [game(1, 2, 0), game(2, 1, 1), game(3, 0, 1), game(4, 3, 1)]


class Summary(unittest.TestCase):
    def test_series(self):
        # (games, mean, standard error, wins, draws, losses, goals ours, goals theirs)
        cases = (
            ("four games", FOUR, 0.75, 0.75, 2, 1, 1, 6, 3),
            ("one game has no standard error", [game(1, 0, 2)], -2.0, None, 0, 0, 1, 0, 2),
            ("equal differences vary by nothing", [game(1, 1, 0), game(2, 2, 1), game(3, 3, 2)], 1.0, 0.0,
             3, 0, 0, 6, 3),
            ("no game", [], None, None, 0, 0, 0, 0, 0),
        )
        for name, results, mean, error, wins, draws, losses, ours, theirs in cases:
            with self.subTest(name):
                figures = statistics.summary(results)
                self.assertEqual(figures["games"], len(results))
                if mean is None:
                    self.assertIsNone(figures["mean_goal_difference"])
                else:
                    self.assertAlmostEqual(figures["mean_goal_difference"], mean)
                if error is None:
                    self.assertIsNone(figures["standard_error"])
                else:
                    self.assertAlmostEqual(figures["standard_error"], error)
                self.assertEqual((figures["wins"], figures["draws"], figures["losses"]), (wins, draws, losses))
                self.assertEqual((figures["goals_ours"], figures["goals_theirs"]), (ours, theirs))

    def test_running_mean_of_the_goal_differences(self):
        means = statistics.running_means([statistics.goal_difference(r) for r in FOUR])
        for got, expected in zip(means, (2.0, 1.0, 1.0 / 3.0, 0.75)):
            self.assertAlmostEqual(got, expected)

    def test_estimate_text(self):
        self.assertEqual(statistics.estimate(statistics.summary(FOUR)), "+0.75 ± 0.75")
        self.assertEqual(statistics.estimate(statistics.summary([game(1, 0, 2)])), "-2.00 ± ?")
        self.assertEqual(statistics.estimate(statistics.summary([])), "no game yet")


class Table(unittest.TestCase):
    def test_rows_sorted_by_game_with_missing_figures_as_dashes(self):
        lines = statistics.table([FOUR[2], FOUR[0]])
        self.assertEqual(lines[0], "| game | GD | goals ours/theirs | falls/player-min ours/theirs | "
                                   "ball in own half ours/theirs | kicks ours/theirs | dead ours/theirs |")
        self.assertEqual(lines[2], "| 1 | +2 | 2 / 0 | 0.50 / 0.25 | 0.38 / 0.62 | 12 / - | 0 / - |")
        self.assertEqual(lines[3], "| 3 | -1 | 0 / 1 | 0.50 / 0.25 | 0.38 / 0.62 | 12 / - | 0 / - |")
        self.assertEqual(lines[-1], "2 games: mean goal difference +0.50 ± 1.50 (standard error), "
                                    "wins/draws/losses 1/0/1, goals 2:1")

    def test_row_holds_every_column(self):
        cells = statistics.row(game(7, 1, 3, kicks=(4, 5), dead=(1, 2)))
        self.assertEqual(sorted(cells), sorted(statistics.columns()))
        self.assertEqual((cells["game"], cells["goal_difference"]), (7, -2))
        self.assertEqual((cells["kicks_requested_ours"], cells["kicks_requested_theirs"]), (4, 5))
        self.assertEqual((cells["dead_players_ours"], cells["dead_players_theirs"]), (1, 2))



def fall(activity, contact):
    return {"unum": 5, "type": 0, "time": 12.5, "activity": activity, "nearest": 0.4, "touched_by": [],
            "contact": contact}


class FallCauses(unittest.TestCase):
    # Ours: game 1 two walks (one touched, one with none near) and a kick
    # touched; game 2 a walk touched and a getup within 0.6 m. Walks are
    # summed whatever their request. Theirs fell once, while unknown.
    GAMES = [dict(game(1, 1, 0), falls={"ours": [fall("walk 0.10 0.00 0.0", "touched"),
                                                 fall("walk 0.02 -0.03 5.0", "none near"),
                                                 fall("kick 4", "touched")],
                                        "theirs": [fall("unknown", "within 1.5 m")]}),
             dict(game(2, 0, 0), falls={"ours": [fall("walk 0.05 0.00 0.0", "touched"),
                                                 fall("getup", "within 0.6 m")], "theirs": []}),
             game(3, 2, 0)]

    def test_counts_by_activity_and_contact_over_the_games(self):
        causes = statistics.fall_causes(self.GAMES, "ours")
        self.assertEqual(dict(causes["walk"]), {"touched": 2, "none near": 1})
        self.assertEqual(dict(causes["kick 4"]), {"touched": 1})
        self.assertEqual(dict(causes["getup"]), {"within 0.6 m": 1})
        self.assertEqual(sum(sum(c.values()) for c in causes.values()), 5)

    def test_table_puts_the_largest_share_first(self):
        lines = statistics.cause_table(self.GAMES)
        self.assertEqual(lines[1], "| ours: falls while | touched | within 0.6 m | within 1.5 m | none near | all "
                                   "| share |")
        self.assertEqual(lines[3], "| walk | 2 | 0 | 0 | 1 | 3 | 60 % |")
        # Equal counts in the order of their names.
        self.assertEqual(lines[4:7], ["| getup | 0 | 1 | 0 | 0 | 1 | 20 % |",
                                      "| kick 4 | 1 | 0 | 0 | 0 | 1 | 20 % |",
                                      "| all | 3 | 1 | 0 | 1 | 5 | 100 % |"])
        self.assertIn("| unknown | 0 | 0 | 1 | 0 | 1 | 100 % |", lines)

    def test_no_falls_no_table(self):
        self.assertEqual(statistics.cause_table([game(1, 0, 0)]), [])


if __name__ == "__main__":
    unittest.main()
