# SPDX-License-Identifier: MIT
"""The tables of medians, root's and the ordinary user's, and the budgets they are held to."""

import statistics

from contenders import (BATCH, LABELS, PREVIEW, PREVIEW_COUNTS, WINDOW_CORRECT, WINDOW_ENTER,
                        WINDOW_LEAVE_OUT, WINDOW_START, WINDOW_TAKE_BACK)

# Root's rows and those of the ordinary user who owns the folders.
WHO = ["root", "user"]
BATCH_OVER_FLOOR = 1.15
DRY_RUN_OVER_LISTING = 2.0
DRY_RUN_OVER_FIND_WRITABLE = 0.5
WINDOW_OVER_DRY_RUN = 2.0
# The window's whole batch beside moltavo-cli's: its progress box costs nothing noticeable.
WINDOW_BATCH_OVER_CLI = 1.15
WINDOW_PEAK_OVER_DRY_RUN = 1.5
# The batch holds its journal beside what the dry run holds.
BATCH_PEAK_OVER_DRY_RUN = 2.0
PREVIEW_GROWTH = 10.0
# Seconds a change in the preview may take, whatever the number of files.
PREVIEW_CHANGE_SECONDS = 0.5
FIX_KEYS = [WINDOW_LEAVE_OUT, WINDOW_TAKE_BACK, WINDOW_CORRECT]
# A ratio at 1,000,000 files may exceed the one at 100,000 by this much: machine noise.
RATIO_TOLERANCE = 0.02
MIDDLE, LARGE = 100_000, 1_000_000


class Results:
    """Every measurement, by who ran what, and on how many names."""

    def __init__(self):
        self.runs = {}

    def add(self, key, count, measurement):
        self.runs.setdefault((key, count), []).append(measurement)

    def seconds(self, key, count):
        runs = self.runs.get((key, count))
        return statistics.median(run.seconds for run in runs) if runs else None

    def peak_kib(self, key, count):
        runs = self.runs.get((key, count))
        return statistics.median(run.peak_kib for run in runs) if runs else None

    def ratio(self, key, count, base_key, base_count=None):
        """The median of the ratios within each round. Two runs of one round meet the machine
        in the same state; two medians taken apart may come from a fast moment and a slow
        one, which on a shared machine differ by more than the budgets allow."""
        runs = self.runs.get((key, count))
        bases = self.runs.get((base_key, count if base_count is None else base_count))
        if not runs or not bases:
            return None
        return statistics.median(run.seconds / base.seconds for run, base in zip(runs, bases))

    def peak_ratio(self, key, count, base_key):
        peak, base = self.peak_kib(key, count), self.peak_kib(base_key, count)
        return None if peak is None or base is None else peak / base


def _row(first, label, seconds, unit, peak_kib, ratio=""):
    time = f"{seconds * 1000:.1f} ms" if unit == "ms" else f"{seconds:.3f} s"
    return f"{first:>10}  {label:<34}{time:>12}{peak_kib / 1024:>10.1f}  {ratio}".rstrip()


# Each row's ratio: to which run of the same user and size it is compared.
def _bases(who):
    bases = {tool: "floor" for tool in BATCH[1:]}
    bases["dry-run"] = "listing" if who == "root" else "find-writable"
    bases[WINDOW_START] = bases[WINDOW_ENTER] = "dry-run"
    return bases


def table(results, sizes, runs, place, user):
    lines = [f"Medians of {runs} run(s): wall-clock time, peak memory (max RSS) in MiB, and the",
             f"ratio of the two runs in each round; {place}.",
             f"Rows of root and of the user {user}, who runs every tool of the user's rows.", "",
             f"{'files':>10}  {'run':<34}{'time':>12}{'peak MiB':>10}  ratio"]
    keys = BATCH + ["listing", "dry-run", "find-writable", WINDOW_START, WINDOW_ENTER] + FIX_KEYS
    for size in sizes:
        first = f"{size:,}"
        for who in WHO:
            bases = _bases(who)
            for key in keys:
                if results.seconds((who, key), size) is None:
                    continue
                ratio = ""
                base = bases.get(key)
                value = None if base is None else results.ratio((who, key), size, (who, base))
                if value is not None:
                    ratio = f"{value:.2f} x {base}"
                lines.append(_row(first, f"{who}: {LABELS[key]}",
                                  results.seconds((who, key), size), "s",
                                  results.peak_kib((who, key), size), ratio))
                first = ""
    small, large = PREVIEW_COUNTS
    for count in PREVIEW_COUNTS:
        key = ("root", PREVIEW)
        if results.seconds(key, count) is None:
            continue
        ratio = ""
        if count == large and results.seconds(key, small) is not None:
            ratio = f"{results.ratio(key, large, key, small):.2f} x {small:,} names"
        lines.append(_row("preview" if count == small else "", f"root: {count:,} names",
                          results.seconds(key, count), "ms", results.peak_kib(key, count), ratio))
    return "\n".join(lines)


def _at_most(name, value, limit):
    if value is None or limit is None:
        return "SKIP", f"{name}: not measured in this run"
    status = "PASS" if value <= limit else "FAIL"
    return status, f"{name}: {value:.3f} (limit {limit:.3f})"


def _batch_budgets(results, who, name):
    checks = [_at_most(f"{name}: {what} / floor at {size:,} files",
                       results.ratio((who, key), size, (who, "floor")), BATCH_OVER_FLOOR)
              for key, what in (("moltavo-cli", "batch"), ("moltavo-count", "counting batch"))
              for size in (MIDDLE, LARGE)]
    checks.append(_at_most(f"{name}: window's batch / moltavo-cli's at {LARGE:,} files",
                           results.ratio((who, "window-batch"), LARGE, (who, "moltavo-cli")),
                           WINDOW_BATCH_OVER_CLI))
    return checks


def _root_budgets(results):
    checks = _batch_budgets(results, "root", "root")
    checks.append(_at_most(f"root: dry run / listing at {LARGE:,} files",
                           results.ratio(("root", "dry-run"), LARGE, ("root", "listing")),
                           DRY_RUN_OVER_LISTING))
    for key, base, what in (("moltavo-cli", "floor", "batch / floor"),
                            ("dry-run", "listing", "dry run / listing")):
        middle = results.ratio(("root", key), MIDDLE, ("root", base))
        checks.append(_at_most(
            f"root: {what} at {LARGE:,} no larger than at {MIDDLE:,} (+{RATIO_TOLERANCE})",
            results.ratio(("root", key), LARGE, ("root", base)),
            None if middle is None else middle + RATIO_TOLERANCE))
    small, large = PREVIEW_COUNTS
    checks.append(_at_most(f"root: preview of {large:,} names / of {small:,}",
                           results.ratio(("root", PREVIEW), large, ("root", PREVIEW), small),
                           PREVIEW_GROWTH))
    checks.append(_at_most(f"root: batch's peak memory / dry run's at {LARGE:,} files",
                           results.peak_ratio(("root", "moltavo-cli"), LARGE, ("root", "dry-run")),
                           BATCH_PEAK_OVER_DRY_RUN))
    checks.append(_at_most(f"root: window's peak memory / dry run's at {LARGE:,} files",
                           results.peak_ratio(("root", WINDOW_ENTER), LARGE, ("root", "dry-run")),
                           WINDOW_PEAK_OVER_DRY_RUN))
    checks.append(_at_most(f"root: window start to shown / dry run at {LARGE:,} files",
                           results.ratio(("root", WINDOW_START), LARGE, ("root", "dry-run")),
                           WINDOW_OVER_DRY_RUN))
    return checks


def _window_enter_budget(results, who, name):
    return _at_most(f"{name}: window Enter to preview / dry run at {LARGE:,} files",
                    results.ratio((who, WINDOW_ENTER), LARGE, (who, "dry-run")),
                    WINDOW_OVER_DRY_RUN)


def _preview_change_budgets(results, who, name):
    return [_at_most(f"{name}: {LABELS[key]} at {LARGE:,} files, seconds",
                     results.seconds((who, key), LARGE), PREVIEW_CHANGE_SECONDS)
            for key in FIX_KEYS]


def budgets(results, user):
    """(status, text) for each budget: PASS, FAIL, or SKIP when something was not run."""
    checks = _root_budgets(results)
    checks.append(_window_enter_budget(results, "root", "root"))
    checks.extend(_preview_change_budgets(results, "root", "root"))
    checks.extend(_batch_budgets(results, "user", user))
    checks.append(_at_most(f"{user}: dry run / find -writable at {LARGE:,} files",
                           results.ratio(("user", "dry-run"), LARGE, ("user", "find-writable")),
                           DRY_RUN_OVER_FIND_WRITABLE))
    checks.append(_window_enter_budget(results, "user", user))
    checks.extend(_preview_change_budgets(results, "user", user))
    return checks
