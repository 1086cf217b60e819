# SPDX-License-Identifier: MIT
"""Times moltavo-cli against the bare renameat2 loop, file-rename and mmv on folders of many
files, its dry run against a bare listing, and the preview dialog on 1,000 and 100,000 names;
prints the medians and checks them against the budgets. Run through bench/run, which builds
what it needs first."""

import argparse
import os
import signal
import subprocess
import sys
import tempfile

import folders
import journal
from contenders import (BATCH, LOOKS, PREVIEW, PREVIEW_COUNTS, Programs, batch_command,
                        dry_run_pairs_command, look_command, preview_command)
from measure import ENVIRONMENT, RunFailed, run
from report import Results, budgets, table

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_SIZES = "10000,100000,1000000"


def sizes_option(text):
    try:
        sizes = [int(part) for part in text.split(",") if part]
    except ValueError:
        raise argparse.ArgumentTypeError(f"not a list of numbers: {text}")
    if not sizes or any(not 1 <= size <= folders.MAX_FILES for size in sizes):
        raise argparse.ArgumentTypeError(f"sizes go from 1 to {folders.MAX_FILES:,}")
    return sorted(set(sizes))


def positive(text):
    if not text.isdigit() or int(text) < 1:
        raise argparse.ArgumentTypeError(f"not a positive number: {text}")
    return int(text)


def parse_options():
    parser = argparse.ArgumentParser(
        prog="bench/run", description=__doc__.split("Run through")[0].strip(),
        epilog="BUILD names the build directory (default: the project's build/).")
    parser.add_argument("--sizes", type=sizes_option,
                        default=os.environ.get("MOLTAVO_BENCH_SIZES", DEFAULT_SIZES),
                        help="comma-separated counts of files to rename (env "
                             f"MOLTAVO_BENCH_SIZES, default {DEFAULT_SIZES})")
    parser.add_argument("--runs", type=positive,
                        default=os.environ.get("MOLTAVO_BENCH_RUNS", "7"),
                        help="runs of each measurement; the table shows medians "
                             "(env MOLTAVO_BENCH_RUNS, default 7)")
    parser.add_argument("--scratch", default=os.environ.get("MOLTAVO_BENCH_SCRATCH", "/var/tmp"),
                        help="directory on the disk to measure, where the folders are made "
                             "in a subdirectory of their own that is removed afterwards "
                             "(env MOLTAVO_BENCH_SCRATCH, default /var/tmp)")
    return parser.parse_args()


def progress(text):
    print(text, file=sys.stderr, flush=True)


def rotated(items, round_index):
    """Each round starts with another tool, so that no tool always runs first or last."""
    shift = round_index % len(items)
    return items[shift:] + items[:shift]


def check_dry_run(programs, master, count):
    """Once per folder, untimed: the dry run's pairs are exactly the renaming asked for."""
    _, output = run(dry_run_pairs_command(programs), master, capture=True)
    fields = output.split(b"\0")
    if fields[-1] == b"":
        fields.pop()
    pairs = set(zip(fields[0::2], fields[1::2]))
    expected = {(os.fsencode(folders.old_name(i)), os.fsencode(folders.new_name(i)))
                for i in range(count)}
    if len(fields) != 2 * count or pairs != expected:
        raise folders.WrongResult(f"{master}: the dry run shows {len(fields) // 2} pairs, "
                                  f"not the {count:,} expected")


def prepare(work, sizes, programs):
    masters = {}
    for size in sizes:
        master = os.path.join(work, f"files-{size}")
        progress(f"making {size:,} + {folders.others(size):,} files in {master}")
        folders.make_master(master, size)
        folders.write_matching_names(master, master + ".names")
        check_dry_run(programs, master, size)
        masters[size] = master
    return masters


def time_batch(tool, programs, master, size, results, label):
    copy = master + ".copy"
    folders.fresh_copy(master, copy)
    argv, stdin_path = batch_command(tool, programs, master + ".names")
    measurement, _ = run(argv, copy, stdin_path)
    folders.check_folder(copy, master, size, renamed=True)
    folders.remove(copy)
    results.add(tool, size, measurement)
    progress(f"{label} {size:>9,} {tool:<12} {measurement.seconds:8.3f} s "
             f"{measurement.peak_kib / 1024:8.1f} MiB")


def time_look(look, programs, master, size, results, label):
    measurement, _ = run(look_command(look, programs), master)
    results.add(look, size, measurement)
    progress(f"{label} {size:>9,} {look:<12} {measurement.seconds:8.3f} s "
             f"{measurement.peak_kib / 1024:8.1f} MiB")


def time_preview(count, programs, work, results, label):
    measurement, output = run(preview_command(count, programs), work, capture=True)
    measurement.seconds = float(output) / 1000
    results.add(PREVIEW, count, measurement)
    progress(f"{label} {count:>9,} {'preview':<12} {measurement.seconds * 1000:8.1f} ms "
             f"{measurement.peak_kib / 1024:8.1f} MiB")


def measure_all(options, programs, work):
    results = Results()
    masters = prepare(work, options.sizes, programs)
    for round_index in range(options.runs):
        label = f"[run {round_index + 1}/{options.runs}]"
        for size in options.sizes:
            for tool in rotated(BATCH, round_index):
                time_batch(tool, programs, masters[size], size, results, label)
            for look in rotated(LOOKS, round_index):
                time_look(look, programs, masters[size], size, results, label)
        for count in rotated(PREVIEW_COUNTS, round_index):
            time_preview(count, programs, work, results, label)
    for size in options.sizes:
        folders.check_folder(masters[size], masters[size], size, renamed=False)
    return results


def filesystem(path):
    done = subprocess.run(["findmnt", "--noheadings", "--output", "FSTYPE", "--target", path],
                          capture_output=True, text=True)
    return done.stdout.strip() or "an unknown file system"


def interrupted(signal_number, _frame):
    raise SystemExit(128 + signal_number)


def main():
    options = parse_options()
    programs = Programs(os.environ.get("BUILD") or os.path.join(TOP, "build"))
    if programs.missing():
        sys.exit(f"not built: {', '.join(programs.missing())} (bench/run builds them)")
    os.makedirs(options.scratch, exist_ok=True)
    work = tempfile.mkdtemp(prefix="moltavo-bench.", dir=options.scratch)
    # moltavo-cli's journals go with the folders, and are removed with them.
    ENVIRONMENT["XDG_STATE_HOME"] = os.path.join(work, "state")
    signal.signal(signal.SIGTERM, interrupted)
    signal.signal(signal.SIGHUP, interrupted)
    try:
        results = measure_all(options, programs, work)
    except (RunFailed, folders.WrongResult) as error:
        print(f"BENCHMARK FAILED: {error}", file=sys.stderr)
        sys.exit(3)
    finally:
        progress(f"removing {work}")
        folders.remove(work)

    place = (f"folders on {filesystem(options.scratch)} under {options.scratch}, "
             f"{os.cpu_count()} cores, load {os.getloadavg()[0]:.2f} at the end")
    print(table(results, options.sizes, options.runs, place))
    print()
    checks = budgets(results)
    for status, text in checks:
        print(f"{status}  {text}")
    print()
    try:
        journal.report(programs.build, options.scratch, [max(options.sizes)])
    except folders.WrongResult as error:
        print(f"BENCHMARK FAILED: {error}", file=sys.stderr)
        sys.exit(3)
    sys.exit(1 if any(status == "FAIL" for status, _ in checks) else 0)


if __name__ == "__main__":
    main()
