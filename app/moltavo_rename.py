# SPDX-License-Identifier: MIT
# GNOME Files' context menu for files: "Rinomina come questo…" starts Moltavo with the first
# selected file as the example and the others, if any, as the files to rename.
import gi

gi.require_version("Nautilus", "4.0")
from gi.repository import GLib, GObject, Gio, Nautilus  # noqa: E402


def label():
    # The language a desktop entry's Name[en] would be picked for; Italian otherwise.
    if "en" in GLib.get_language_names():
        return "Rename like this…"
    return "Rinomina come questo…"


def local_regular_paths(files):
    """The files' paths, or None when one of them is not a regular file on this machine."""
    paths = []
    for file in files:
        path = file.get_location().get_path()
        if file.get_file_type() != Gio.FileType.REGULAR or path is None:
            return None
        paths.append(path)
    return paths


def start(arguments):
    # Without DO_NOT_REAP_CHILD GLib reaps the program itself: no zombie in Files.
    GLib.spawn_async(["moltavo", *arguments], flags=GLib.SpawnFlags.SEARCH_PATH)


class RenameLikeThis(GObject.GObject, Nautilus.MenuProvider):
    def get_file_items(self, files):
        paths = local_regular_paths(files)
        if not paths:
            return []
        item = Nautilus.MenuItem(
            name="Moltavo::RenameLikeThis", label=label(), icon="io.github.moltavo.Moltavo"
        )
        item.connect("activate", lambda _item: start(paths))
        return [item]

    def get_background_items(self, current_folder):
        return []
