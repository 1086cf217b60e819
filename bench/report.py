# SPDX-License-Identifier: MIT
"""The table of medians and the budgets they are held to."""

import statistics

from contenders import BATCH, LABELS, PREVIEW, PREVIEW_COUNTS

BATCH_OVER_FLOOR = 1.15
DRY_RUN_OVER_LISTING = 2.0
PREVIEW_GROWTH = 10.0
# A ratio at 1,000,000 files may exceed the one at 100,000 by this much: machine noise.
RATIO_TOLERANCE = 0.02
MIDDLE, LARGE = 100_000, 1_000_000


class Results:
    """Every measurement, by what was run and on how many names."""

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


def _row(first, label, seconds, unit, peak_kib, ratio=""):
    time = f"{seconds * 1000:.1f} ms" if unit == "ms" else f"{seconds:.3f} s"
    return f"{first:>10}  {label:<24}{time:>12}{peak_kib / 1024:>10.1f}  {ratio}".rstrip()


def table(results, sizes, runs, place):
    lines = [f"Medians of {runs} run(s): wall-clock time, peak memory (max RSS) in MiB, and the",
             f"ratio of the two runs in each round; {place}.", "",
             f"{'files':>10}  {'run':<24}{'time':>12}{'peak MiB':>10}  ratio"]
    for size in sizes:
        first = f"{size:,}"
        for key in BATCH + ["listing", "dry-run"]:
            if results.seconds(key, size) is None:
                continue
            ratio = ""
            if key in BATCH[1:]:
                ratio = f"{results.ratio(key, size, 'floor'):.2f} x floor"
            elif key == "dry-run":
                ratio = f"{results.ratio(key, size, 'listing'):.2f} x listing"
            lines.append(_row(first, LABELS[key], results.seconds(key, size), "s",
                              results.peak_kib(key, size), ratio))
            first = ""
    small, large = PREVIEW_COUNTS
    for count in PREVIEW_COUNTS:
        if results.seconds(PREVIEW, count) is None:
            continue
        ratio = ""
        if count == large:
            ratio = f"{results.ratio(PREVIEW, large, PREVIEW, small):.2f} x {small:,} names"
        lines.append(_row("preview" if count == small else "", f"{count:,} names",
                          results.seconds(PREVIEW, count), "ms",
                          results.peak_kib(PREVIEW, count), ratio))
    return "\n".join(lines)


def _at_most(name, value, limit):
    if value is None or limit is None:
        return "SKIP", f"{name}: not measured in this run"
    status = "PASS" if value <= limit else "FAIL"
    return status, f"{name}: {value:.3f} (limit {limit:.3f})"


def budgets(results):
    """(status, text) for each budget: PASS, FAIL, or SKIP when a size was not run."""
    checks = []
    for size in (MIDDLE, LARGE):
        checks.append(_at_most(f"batch / floor at {size:,} files",
                               results.ratio("moltavo-cli", size, "floor"), BATCH_OVER_FLOOR))
    checks.append(_at_most(f"dry run / listing at {LARGE:,} files",
                           results.ratio("dry-run", LARGE, "listing"), DRY_RUN_OVER_LISTING))
    for key, base, what in (("moltavo-cli", "floor", "batch / floor"),
                            ("dry-run", "listing", "dry run / listing")):
        middle = results.ratio(key, MIDDLE, base)
        checks.append(_at_most(
            f"{what} at {LARGE:,} no larger than at {MIDDLE:,} (+{RATIO_TOLERANCE})",
            results.ratio(key, LARGE, base),
            None if middle is None else middle + RATIO_TOLERANCE))
    small, large = PREVIEW_COUNTS
    checks.append(_at_most(f"preview of {large:,} names / of {small:,}",
                           results.ratio(PREVIEW, large, PREVIEW, small), PREVIEW_GROWTH))
    cli, file_rename = results.peak_kib("moltavo-cli", LARGE), \
        results.peak_kib("file-rename", LARGE)
    if cli is None or file_rename is None:
        checks.append(("SKIP", f"peak memory at {LARGE:,} files: not measured in this run"))
    else:
        checks.append(("PASS" if cli <= file_rename else "FAIL",
                       f"peak memory of moltavo-cli at {LARGE:,} files ≤ file-rename's: "
                       f"{cli / 1024:.1f} MiB vs {file_rename / 1024:.1f} MiB"))
    return checks
