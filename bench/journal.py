# SPDX-License-Identifier: MIT
"""The journal's figures: its size for a batch of N files, and how long a start of moltavo-cli
takes to put back a batch of N files killed halfway. bench/run prints them after the budgets;
alone: BUILD=build python3 bench/journal.py [--sizes 1000000] [--scratch /var/tmp]."""

import argparse
import glob
import os
import pwd
import signal
import subprocess
import sys
import tempfile
import time

import folders
from measure import ENVIRONMENT, settle

DEFAULT_SIZES = [1_000_000]


def fault_library(build):
    return os.path.join(build, "tests", "cli", "librenamefault.so")


def missing(build):
    return [path for path in (os.path.join(build, "cli", "moltavo-cli"), fault_library(build))
            if not os.path.exists(path)]


def measure(build, work, size):
    """Returns (journal bytes, seconds of the start that puts the batch back)."""
    cli = os.path.join(build, "cli", "moltavo-cli")
    folder = os.path.join(work, f"journal-{size}")
    state = os.path.join(work, f"journal-{size}-state")
    # Measured as the one running it, who owns the folder.
    folders.make_master(folder, size, pwd.getpwuid(os.getuid()))
    environment = dict(ENVIRONMENT, XDG_STATE_HOME=state)
    killed = subprocess.run(
        [cli, "--yes", folders.old_name(0), folders.new_name(0)], cwd=folder,
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        env=dict(environment, LD_PRELOAD=fault_library(build),
                 MOLTAVO_KILL_AT=f"rename:{size // 2 + 1}"))
    if killed.returncode != -signal.SIGKILL:
        raise folders.WrongResult(f"the batch of {size:,} files ended with {killed.returncode}, "
                                  "not killed halfway")
    journals = glob.glob(os.path.join(state, "moltavo", "*.journal"))
    if len(journals) != 1:
        raise folders.WrongResult(f"{len(journals)} journals after the kill, not one")
    journal_bytes = os.path.getsize(journals[0])
    # A start that does nothing but the recovery: there is no batch left to take back (6).
    settle()
    start = time.perf_counter()
    started = subprocess.run([cli, "--undo", "--dry-run", folder], cwd=folder,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=environment)
    seconds = time.perf_counter() - start
    if started.returncode != 6 or "annullata".encode() not in started.stderr:
        raise folders.WrongResult(f"the start after the kill ended with {started.returncode}: "
                                  f"{started.stderr.decode(errors='replace')[-500:]}")
    folders.check_folder(folder, folder, size, renamed=False)
    folders.remove(folder)
    folders.remove(state)
    return journal_bytes, seconds


def report(build, scratch, sizes):
    """Prints one line per size; returns the lines."""
    work = tempfile.mkdtemp(prefix="moltavo-bench-journal.", dir=scratch)
    lines = []
    try:
        for size in sizes:
            journal_bytes, seconds = measure(build, work, size)
            line = (f"journal of {size:,} files: {journal_bytes / 2**20:.1f} MiB "
                    f"({journal_bytes / size:.1f} bytes a file); the batch killed halfway is "
                    f"put back at the next start in {seconds:.2f} s")
            print(line, flush=True)
            lines.append(line)
    finally:
        folders.remove(work)
    return lines


def main():
    parser = argparse.ArgumentParser(prog="bench/journal.py", description=__doc__)
    parser.add_argument("--sizes", default=",".join(map(str, DEFAULT_SIZES)),
                        help="comma-separated counts of files (default 1000000)")
    parser.add_argument("--scratch", default=os.environ.get("MOLTAVO_BENCH_SCRATCH", "/var/tmp"))
    options = parser.parse_args()
    build = os.path.abspath(os.environ.get("BUILD") or os.path.join(
        os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "build"))
    if missing(build):
        sys.exit(f"not built: {', '.join(missing(build))}")
    sizes = [int(size) for size in options.sizes.split(",") if size]
    try:
        report(build, options.scratch, sizes)
    except folders.WrongResult as error:
        print(f"BENCHMARK FAILED: {error}", file=sys.stderr)
        sys.exit(3)


if __name__ == "__main__":
    main()
