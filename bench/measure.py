# SPDX-License-Identifier: MIT
"""Runs one command under /usr/bin/time: its wall-clock time and its peak memory."""

import os
import subprocess
import tempfile
import time
from dataclasses import dataclass


@dataclass
class Measurement:
    seconds: float
    peak_kib: int


class RunFailed(Exception):
    """A measured command ended with a status other than 0."""


# Every tool reads and writes names the same way, whatever the caller's locale.
ENVIRONMENT = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8", QT_QPA_PLATFORM="offscreen")


def settle():
    """Every run starts from the same state: earlier writes on disk, and no cached pages,
    directory entries or inodes left by the run before (a renamed folder leaves a million
    behind, which slow whatever runs next). Emptying the caches needs root; without it, only
    the sync."""
    os.sync()
    try:
        with open("/proc/sys/vm/drop_caches", "w") as caches:
            caches.write("3\n")
    except OSError:
        pass


def as_user(argv, user):
    """The command run by the given account (a pwd entry), as that user's own login would
    run it: its user and group alone, no capability; None runs it as this process."""
    if user is None:
        return argv
    return ["setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}", "--clear-groups",
            "--", *argv]


def environment_for(user):
    """The environment of a run: another user writes its journals in a state directory of
    its own beside root's."""
    state = ENVIRONMENT.get("XDG_STATE_HOME")
    if user is None or state is None:
        return ENVIRONMENT
    return dict(ENVIRONMENT, XDG_STATE_HOME=f"{state}-{user.pw_name}")


def run(argv, cwd, capture=False, user=None):
    """Returns the Measurement, and the standard output when `capture` is set. The time is
    taken around /usr/bin/time itself, whose %e has only centiseconds; its fork costs every
    tool alike, and so does setpriv's for another user. Standard error goes to a file."""
    with tempfile.NamedTemporaryFile(mode="r", prefix="moltavo-bench-time.") as report, \
            tempfile.TemporaryFile(mode="w+b") as errors:
        stdout = subprocess.PIPE if capture else subprocess.DEVNULL
        settle()
        start = time.perf_counter()
        done = subprocess.run(["/usr/bin/time", "-f", "%e %M", "-o", report.name, "--",
                               *as_user(argv, user)],
                              cwd=cwd, stdin=subprocess.DEVNULL, stdout=stdout, stderr=errors,
                              env=environment_for(user))
        seconds = time.perf_counter() - start
        if done.returncode != 0:
            errors.seek(0)
            message = errors.read().decode(errors="replace").strip()[-2000:]
            raise RunFailed(f"{' '.join(argv)} (in {cwd}) ended with status "
                            f"{done.returncode}:\n{message}")
        peak_kib = int(report.read().split()[-1])
    return Measurement(seconds, peak_kib), done.stdout
