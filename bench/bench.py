# SPDX-License-Identifier: MIT
"""Times moltavo-cli against the bare renameat2 loop on folders of many files, its dry run
against a bare listing and find -writable, the window from its start and from Enter, the
preview's mending (a row left out, taken back, corrected), and the preview dialog on 1,000 and
100,000 names; as root and as an ordinary user who owns the folders; prints the medians and checks them against the budgets. Run
through bench/run, which builds what it needs first."""

import argparse
import os
import pwd
import signal
import subprocess
import sys
import tempfile

import folders
import journal
from contenders import (BATCH, FIX_GAP, LOOKS, PREVIEW, PREVIEW_COUNTS, WINDOW, WINDOW_CORRECT,
                        WINDOW_ENTER, WINDOW_FIX, WINDOW_LEAVE_OUT, WINDOW_START,
                        WINDOW_TAKE_BACK, Programs, batch_command, dry_run_pairs_command,
                        look_command, preview_command, window_command, window_fix_command)
from measure import ENVIRONMENT, Measurement, RunFailed, run
from report import WHO, Results, budgets, table

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_SIZES = "10000,100000,1000000"
EVERYTHING = BATCH + LOOKS + [WINDOW, WINDOW_FIX, PREVIEW]


def sizes_option(text):
    try:
        sizes = [int(part) for part in text.split(",") if part]
    except ValueError:
        raise argparse.ArgumentTypeError(f"not a list of numbers: {text}")
    if not sizes or any(not 1 <= size <= folders.MAX_FILES for size in sizes):
        raise argparse.ArgumentTypeError(f"sizes go from 1 to {folders.MAX_FILES:,}")
    return sorted(set(sizes))


def names_option(choices):
    def parse(text):
        names = [part for part in text.split(",") if part]
        unknown = [name for name in names if name not in choices]
        if not names or unknown:
            raise argparse.ArgumentTypeError(f"choose among {','.join(choices)}")
        return names
    return parse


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
    parser.add_argument("--user", default=os.environ.get("MOLTAVO_BENCH_USER", "nobody"),
                        help="the ordinary account that owns the folders and runs every tool "
                             "in the user's rows (env MOLTAVO_BENCH_USER, default nobody)")
    parser.add_argument("--as", dest="who", type=names_option(WHO), default=",".join(WHO),
                        help="whose rows to measure: root, user or both (default root,user)")
    parser.add_argument("--only", type=names_option(EVERYTHING), default=",".join(EVERYTHING),
                        help="what to time, a subset of " + ",".join(EVERYTHING) +
                             " (default: everything)")
    parser.add_argument("--scratch", default=os.environ.get("MOLTAVO_BENCH_SCRATCH", "/var/tmp"),
                        help="directory on the disk to measure, where the folders are made "
                             "in a subdirectory of their own that is removed afterwards "
                             "(env MOLTAVO_BENCH_SCRATCH, default /var/tmp)")
    return parser.parse_args()


def progress(text):
    print(text, file=sys.stderr, flush=True)


def rotated(items, round_index):
    """Each round starts with another tool, so that no tool always runs first or last."""
    shift = round_index % len(items) if items else 0
    return items[shift:] + items[:shift]


def check_dry_run(programs, master, count, user):
    """Once per folder and user, untimed: the dry run's pairs are exactly the renaming asked
    for."""
    _, output = run(dry_run_pairs_command(programs), master, capture=True, user=user)
    fields = output.split(b"\0")
    if fields[-1] == b"":
        fields.pop()
    pairs = set(zip(fields[0::2], fields[1::2]))
    expected = {(os.fsencode(folders.old_name(i)), os.fsencode(folders.new_name(i)))
                for i in range(count)}
    if len(fields) != 2 * count or pairs != expected:
        raise folders.WrongResult(f"{master}: the dry run shows {len(fields) // 2} pairs, "
                                  f"not the {count:,} expected")


class Setting:
    """What every run needs: the programs, the folders' owner, who runs what, and where the
    results go."""

    def __init__(self, options, programs):
        self.programs = programs
        self.owner = pwd.getpwnam(options.user)
        self.who = options.who
        self.only = options.only
        self.results = Results()

    def runner(self, who):
        return None if who == "root" else self.owner


def prepare(setting, work, sizes):
    masters = {}
    for size in sizes:
        master = os.path.join(work, f"files-{size}")
        progress(f"making {size:,} + {folders.others(size):,} files in {master}")
        folders.make_master(master, size, setting.owner)
        for who in setting.who:
            check_dry_run(setting.programs, master, size, setting.runner(who))
        masters[size] = master
    return masters


def report_progress(label, who, size, key, measurement, unit="s"):
    shown = f"{measurement.seconds * 1000:8.1f} ms" if unit == "ms" else \
        f"{measurement.seconds:8.3f} s"
    progress(f"{label} {who:<4} {size:>9,} {key:<13} {shown} "
             f"{measurement.peak_kib / 1024:8.1f} MiB")


def time_batch(setting, who, tool, master, size, label):
    copy = master + ".copy"
    folders.fresh_copy(master, copy, setting.owner)
    measurement, _ = run(batch_command(tool, setting.programs), copy,
                         user=setting.runner(who))
    folders.check_folder(copy, master, size, renamed=True)
    folders.remove(copy)
    setting.results.add((who, tool), size, measurement)
    report_progress(label, who, size, tool, measurement)


def time_look(setting, who, look, master, size, label):
    measurement, _ = run(look_command(look, setting.programs), master, user=setting.runner(who))
    setting.results.add((who, look), size, measurement)
    report_progress(label, who, size, look, measurement)


def time_window(setting, who, master, size, label):
    measurement, output = run(window_command(setting.programs), master, capture=True,
                              user=setting.runner(who))
    shown, enter = (float(field) for field in output.split())
    for key, seconds in ((WINDOW_START, shown), (WINDOW_ENTER, enter)):
        timed = Measurement(seconds, measurement.peak_kib)
        setting.results.add((who, key), size, timed)
        report_progress(label, who, size, key, timed)


def time_window_fix(setting, who, master, size, label):
    copy = master + ".copy"
    folders.fresh_copy(master, copy, setting.owner)
    os.unlink(os.path.join(copy, folders.old_name(FIX_GAP)))
    measurement, output = run(window_fix_command(setting.programs), copy, capture=True,
                              user=setting.runner(who))
    folders.remove(copy)
    for key, seconds in zip((WINDOW_LEAVE_OUT, WINDOW_TAKE_BACK, WINDOW_CORRECT),
                            (float(field) for field in output.split())):
        timed = Measurement(seconds, measurement.peak_kib)
        setting.results.add((who, key), size, timed)
        report_progress(label, who, size, key, timed)


def time_preview(setting, count, work, label):
    measurement, output = run(preview_command(count, setting.programs), work, capture=True)
    measurement.seconds = float(output) / 1000
    setting.results.add(("root", PREVIEW), count, measurement)
    report_progress(label, "root", count, PREVIEW, measurement, unit="ms")


def measure_all(setting, options, work):
    masters = prepare(setting, work, options.sizes)
    batch = [tool for tool in BATCH if tool in setting.only]
    looks = [look for look in LOOKS if look in setting.only]
    for round_index in range(options.runs):
        label = f"[run {round_index + 1}/{options.runs}]"
        for size in options.sizes:
            for who in rotated(setting.who, round_index):
                for tool in rotated(batch, round_index):
                    time_batch(setting, who, tool, masters[size], size, label)
                for look in rotated(looks, round_index):
                    time_look(setting, who, look, masters[size], size, label)
                if WINDOW in setting.only:
                    time_window(setting, who, masters[size], size, label)
                if WINDOW_FIX in setting.only:
                    time_window_fix(setting, who, masters[size], size, label)
        if PREVIEW in setting.only:
            for count in rotated(PREVIEW_COUNTS, round_index):
                time_preview(setting, count, work, label)
    for size in options.sizes:
        folders.check_folder(masters[size], masters[size], size, renamed=False)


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
    try:
        setting = Setting(options, programs)
    except KeyError:
        sys.exit(f"no account named {options.user}")
    os.makedirs(options.scratch, exist_ok=True)
    work = tempfile.mkdtemp(prefix="moltavo-bench.", dir=options.scratch)
    # The ordinary user makes the fresh copies in it.
    os.chown(work, setting.owner.pw_uid, setting.owner.pw_gid)
    # The journals of the measured batches go with the folders, and are removed with them;
    # each user writes its own.
    ENVIRONMENT["XDG_STATE_HOME"] = os.path.join(work, "state")
    signal.signal(signal.SIGTERM, interrupted)
    signal.signal(signal.SIGHUP, interrupted)
    try:
        measure_all(setting, options, work)
    except (RunFailed, folders.WrongResult) as error:
        print(f"BENCHMARK FAILED: {error}", file=sys.stderr)
        sys.exit(3)
    finally:
        progress(f"removing {work}")
        folders.remove(work)

    place = (f"folders on {filesystem(options.scratch)} under {options.scratch}, owned by "
             f"{options.user}; {os.cpu_count()} cores, load {os.getloadavg()[0]:.2f} at the end")
    print(table(setting.results, options.sizes, options.runs, place, options.user))
    print()
    checks = budgets(setting.results, options.user)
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
