# SPDX-License-Identifier: MIT
"""The folders the benchmark renames in: made once per size, copied fresh for every batch."""

import os
import random
import subprocess

OLD_PREFIX = "IMG_"
NEW_PREFIX = "Holiday "
# Six digits: at most 1,000,000 files to rename.
MAX_FILES = 1_000_000


def old_name(i):
    return f"IMG_{i:06d}.jpg"


def new_name(i):
    return f"Holiday {i:06d}.jpg"


def other_name(i):
    return f"notes_{i:06d}.txt"


def others(count):
    """How many files beside the pattern a folder of `count` matching files holds."""
    return count // 10


class WrongResult(Exception):
    """A tool left a folder other than the renaming asks for."""


def make_master(path, count, owner):
    """Empty files: only directory entries are renamed, contents never matter. The folder and
    its files belong to `owner` (a pwd entry), as a user's own photos do."""
    os.mkdir(path)
    directory = os.open(path, os.O_RDONLY | os.O_DIRECTORY)
    try:
        flags = os.O_CREAT | os.O_EXCL | os.O_WRONLY
        for i in range(count):
            os.close(os.open(old_name(i), flags, 0o644, dir_fd=directory))
        for i in range(others(count)):
            os.close(os.open(other_name(i), flags, 0o644, dir_fd=directory))
    finally:
        os.close(directory)
    subprocess.run(["chown", "-R", f"{owner.pw_uid}:{owner.pw_gid}", path], check=True)


def fresh_copy(master, copy, owner):
    """Hard links suffice, as only directory entries change; the owner makes them, so that the
    copy is the owner's folder too. The copy's own writes reach the disk before the clock
    starts, so that they do not slow the run timed next."""
    subprocess.run(["setpriv", f"--reuid={owner.pw_uid}", f"--regid={owner.pw_gid}",
                    "--clear-groups", "--", "cp", "-al", master, copy], check=True)
    subprocess.run(["sync", "--file-system", copy], check=True)


def remove(path):
    subprocess.run(["rm", "-rf", "--one-file-system", path], check=True)


def expected_names(count, renamed):
    name = new_name if renamed else old_name
    return {name(i) for i in range(count)} | {other_name(i) for i in range(others(count))}


def check_folder(path, master, count, renamed):
    """Raises WrongResult unless the folder holds exactly the expected names, and a sample of
    them is still the file that had the old name in the master folder."""
    found = set(os.listdir(path))
    expected = expected_names(count, renamed)
    if found != expected:
        missing, extra = sorted(expected - found), sorted(found - expected)
        holiday = sum(1 for name in found if name.startswith(NEW_PREFIX))
        img = sum(1 for name in found if name.startswith(OLD_PREFIX))
        raise WrongResult(
            f"{path}: {holiday} 'Holiday *' and {img} 'IMG_*' entries of {count}; "
            f"{len(missing)} missing (e.g. {missing[:3]}), {len(extra)} unexpected "
            f"(e.g. {extra[:3]})")
    if not renamed:
        return
    sample = random.Random(count).sample(range(count), min(count, 100))
    for i in sample + [0, count - 1]:
        if os.stat(os.path.join(path, new_name(i))).st_ino != \
                os.stat(os.path.join(master, old_name(i))).st_ino:
            raise WrongResult(f"{path}: '{new_name(i)}' is not the file '{old_name(i)}' was")
