# SPDX-License-Identifier: MIT
"""What is timed, and how each tool is asked to do it."""

import os

from folders import NEW_PREFIX, OLD_PREFIX, new_name, old_name

# The batch: every IMG_NNNNNN.jpg of the folder becomes "Holiday NNNNNN.jpg". The checked
# floor asks access() for each file before its rename: what an exact writability check adds.
# The window's batch is its whole run on the folder, as moltavo-cli's is: start, reading, new
# names, preview, Ok, renaming, the box that says it is done.
# The counting batch types for the second file the first one's new number: the files are then
# numbered in the natural order of their names, to the same new names.
BATCH = ["floor", "floor-checked", "moltavo-cli", "moltavo-count", "window-batch"]
# Everything but the renames, the least a look at the folder costs, and the standard tool's
# look at every file's writability, the check an ordinary user's dry run makes too.
LOOKS = ["listing", "dry-run", "find-writable"]
PREVIEW = "preview"
PREVIEW_COUNTS = [1000, 100000]
# The window on the folder: from the start until it has painted, and from Enter on the new
# name until the preview of every file has painted. One run gives both.
WINDOW = "window"
WINDOW_START, WINDOW_ENTER = "window-start", "window-enter"
# Mending the preview, on a copy of the folder without IMG_000003.jpg: the example counts from
# 1 (IMG_000004.jpg becomes 4), a row is left out by Space and taken back, then the row of
# IMG_000004.jpg is corrected to 5, which the learner reads as an offset. Each until both lists
# have painted again; one run gives the three.
WINDOW_FIX = "window-fix"
WINDOW_LEAVE_OUT, WINDOW_TAKE_BACK, WINDOW_CORRECT = (
    "window-leave-out", "window-take-back", "window-correct")
FIX_GAP = 3

LABELS = {
    "floor": "floor (renameat2 loop)",
    "floor-checked": "floor + access() per file",
    "moltavo-cli": "moltavo-cli --yes",
    "window-batch": "window: whole batch",
    "moltavo-count": "moltavo-cli --yes, counting",
    "listing": "ls -f (listing)",
    "dry-run": "moltavo-cli --dry-run",
    "find-writable": "find -writable",
    WINDOW_START: "window: start to shown",
    WINDOW_ENTER: "window: Enter to preview",
    WINDOW_LEAVE_OUT: "window: leave a row out",
    WINDOW_TAKE_BACK: "window: take the row back",
    WINDOW_CORRECT: "window: correct a row, plan again",
}


class Programs:
    def __init__(self, build):
        self.build = os.path.abspath(build)
        self.cli = os.path.join(build, "cli", "moltavo-cli")
        self.floor = os.path.join(build, "bench", "floor")
        self.previewtime = os.path.join(build, "bench", "previewtime")
        self.windowtime = os.path.join(build, "bench", "windowtime")

    def missing(self):
        return [path for path in (self.cli, self.floor, self.previewtime, self.windowtime)
                if not os.access(path, os.X_OK)]


def batch_command(tool, programs):
    """The command, run inside the folder."""
    if tool == "floor":
        return [programs.floor, ".", OLD_PREFIX, NEW_PREFIX]
    if tool == "floor-checked":
        return [programs.floor, "--check", ".", OLD_PREFIX, NEW_PREFIX]
    if tool == "moltavo-cli":
        return [programs.cli, "--yes", old_name(0), new_name(0)]
    if tool == "window-batch":
        return [programs.windowtime, "--batch", old_name(0), new_name(0)]
    if tool == "moltavo-count":
        return [programs.cli, "--yes", old_name(1), new_name(0)]
    raise ValueError(tool)


def look_command(look, programs):
    """The command, run inside the folder; its output goes to /dev/null."""
    if look == "listing":
        return ["ls", "-f", "."]
    if look == "dry-run":
        return [programs.cli, "--dry-run", old_name(0), new_name(0)]
    if look == "find-writable":
        return ["find", ".", "-maxdepth", "1", "-type", "f", "-writable"]
    raise ValueError(look)


def window_command(programs):
    """The command, run inside the folder; it prints both times in seconds."""
    return [programs.windowtime, old_name(0), new_name(0)]


def window_fix_command(programs):
    """The command, run inside the folder without old_name(FIX_GAP); it prints three times."""
    return [programs.windowtime, "--fix", old_name(0), new_name(1), str(FIX_GAP),
            new_name(FIX_GAP + 2)]


def dry_run_pairs_command(programs):
    return [programs.cli, "--dry-run", "--null", old_name(0), new_name(0)]


def preview_command(count, programs):
    return [programs.previewtime, str(count)]
