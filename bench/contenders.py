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


def dry_run_pairs_command(programs):
    return [programs.cli, "--dry-run", "--null", old_name(0), new_name(0)]


def preview_command(count, programs):
    return [programs.previewtime, str(count)]
