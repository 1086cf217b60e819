# SPDX-License-Identifier: MIT
# The entries that start Moltavo from GNOME Files, Nemo and Thunar, with the system's own
# bindings: the Nautilus extension as python3-nautilus loads it, Nemo's action through GLib's
# key-file parser, Thunar's entry through desktop-file-validate and GIO's launcher. Where a
# program is started, a stand-in `moltavo` first on PATH records its arguments.
#   /usr/bin/python3 -B filemanagers.py [Nautilus|Nemo|Thunar]
import importlib.util
import os
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

import gi

gi.require_version("Nautilus", "4.0")
from gi.repository import GLib, GObject, Gio, Nautilus  # noqa: E402

APP = Path(__file__).resolve().parent.parent.parent / "app"
ITALIAN, ENGLISH = "Rinomina come questo…", "Rename like this…"
# Spaces, quotes and accents: names that a command line split by a shell would break.
NAMES = ["IMG_0012.jpg", "Foto di Nicolò 0013.jpg", "l'estate \"0014\".jpg"]


class FakeFile(GObject.Object, Nautilus.FileInfo):
    """A file as Files hands it to extensions: its type is its target's, links followed."""

    def __init__(self, location, file_type=None):
        super().__init__()
        self.location = location
        self.file_type = file_type or location.query_file_type(Gio.FileQueryInfoFlags.NONE)

    def do_get_location(self):
        return self.location

    def do_get_file_type(self):
        return self.file_type


class Recorder:
    """A `moltavo` first on PATH that writes down the arguments it was started with."""

    def __init__(self, folder):
        self.record = Path(folder) / "arguments"
        bin = Path(folder) / "bin"
        bin.mkdir()
        program = bin / "moltavo"
        program.write_text(f"#!/bin/sh\nprintf '%s\\0' \"$@\" >'{self.record}.part'\n"
                           f"mv '{self.record}.part' '{self.record}'\n")
        program.chmod(0o755)
        self.path = f"{bin}{os.pathsep}{os.environ['PATH']}"

    def arguments(self):
        deadline = time.monotonic() + 20
        while not self.record.exists():
            if time.monotonic() > deadline:
                raise AssertionError("moltavo was not started")
            time.sleep(0.02)
        return self.record.read_bytes().decode().split("\0")[:-1]


class Environment:
    """Sets environment variables for a while, putting back what was there."""

    def __init__(self, **values):
        self.values = values

    def __enter__(self):
        self.saved = {name: os.environ.get(name) for name in self.values}
        for name, value in self.values.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value

    def __exit__(self, *_):
        for name, value in self.saved.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value


def files_in(folder, names):
    paths = [str(Path(folder) / name) for name in names]
    for path in paths:
        Path(path).touch()
    return paths


class NautilusExtension(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        found = importlib.util.spec_from_file_location("moltavo_rename", APP / "moltavo_rename.py")
        cls.module = importlib.util.module_from_spec(found)
        found.loader.exec_module(cls.module)
        cls.provider = cls.module.RenameLikeThis()

    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.folder = Path(scratch.name)

    def items(self, selection):
        return self.provider.get_file_items([FakeFile(file) for file in selection])

    def test_is_a_menu_provider_of_the_real_bindings(self):
        self.assertIsInstance(self.provider, Nautilus.MenuProvider)
        self.assertEqual(self.provider.get_background_items(FakeFile(Gio.File.new_for_path("/"))),
                         [])

    def test_offered_for_regular_files_only(self):
        folder = self.folder
        files_in(folder, ["a.jpg", "b.jpg"])
        (folder / "album").mkdir()
        (folder / "to-a.jpg").symlink_to("a.jpg")
        (folder / "to-album").symlink_to("album")
        (folder / "dangling.jpg").symlink_to("missing.jpg")
        os.mkfifo(folder / "pipe")
        remote = FakeFile(Gio.File.new_for_uri("sftp://example.invalid/c.jpg"),
                          Gio.FileType.REGULAR)
        at = lambda *names: [Gio.File.new_for_path(str(folder / name)) for name in names]
        rows = {
            "one-file": (at("a.jpg"), True),
            "several-files": (at("a.jpg", "b.jpg"), True),
            "link-to-a-file": (at("to-a.jpg"), True),
            "folder": (at("album"), False),
            "link-to-a-folder": (at("to-album"), False),
            "dangling-link": (at("dangling.jpg"), False),
            "pipe": (at("pipe"), False),
            "files-and-a-folder": (at("a.jpg", "album", "b.jpg"), False),
            "nothing": ([], False),
        }
        for row, (selection, offered) in rows.items():
            with self.subTest(row):
                self.assertEqual(len(self.items(selection)), int(offered))
        with self.subTest("remote-file"):
            self.assertEqual(self.provider.get_file_items([remote]), [])

    def test_label_in_the_users_language(self):
        rows = {
            "italian": ({"LANGUAGE": None, "LC_ALL": "it_IT.UTF-8"}, ITALIAN),
            "c-locale": ({"LANGUAGE": None, "LC_ALL": "C.UTF-8"}, ITALIAN),
            "english": ({"LANGUAGE": None, "LC_ALL": "en_GB.UTF-8"}, ENGLISH),
            "english-after-an-untranslated-one": ({"LANGUAGE": "de:en", "LC_ALL": "de_DE.UTF-8"},
                                                  ENGLISH),
        }
        Path(self.folder / "a.jpg").touch()
        for row, (environment, expected) in rows.items():
            with self.subTest(row), Environment(**environment):
                [item] = self.items([Gio.File.new_for_path(str(self.folder / "a.jpg"))])
                self.assertEqual(item.props.label, expected)

    def test_activation_starts_moltavo_on_the_selection_first_one_first(self):
        paths = files_in(self.folder, NAMES)
        recorder = Recorder(self.folder)
        [item] = self.items([Gio.File.new_for_path(path) for path in reversed(paths)])
        with Environment(PATH=recorder.path):
            item.activate()
        self.assertEqual(recorder.arguments(), list(reversed(paths)))


class NemoAction(unittest.TestCase):
    def setUp(self):
        self.action = GLib.KeyFile()
        self.action.load_from_file(str(APP / "io.github.moltavo.Moltavo.rename.nemo_action"),
                                   GLib.KeyFileFlags.KEEP_TRANSLATIONS)

    def value(self, key):
        return self.action.get_string("Nemo Action", key)

    def test_has_what_nemo_requires(self):
        self.assertEqual(self.value("Selection"), "notnone")
        self.assertEqual(self.action.get_string_list("Nemo Action", "Extensions"), ["nodirs"])
        self.assertEqual(self.action.get_string_list("Nemo Action", "Dependencies"), ["moltavo"])
        self.assertEqual(self.value("Icon-Name"), "io.github.moltavo.Moltavo")
        self.assertEqual(self.value("Exec"), "moltavo %F")
        self.assertEqual(self.value("UriScheme"), "file")
        self.assertNotIn("Quote", self.action.get_keys("Nemo Action")[0])

    def test_label_in_italian_and_english(self):
        self.assertEqual(self.action.get_locale_string("Nemo Action", "Name", None), ITALIAN)
        self.assertEqual(self.action.get_locale_string("Nemo Action", "Name", "en"), ENGLISH)


class ThunarEntry(unittest.TestCase):
    entry = APP / "io.github.moltavo.Moltavo.sendto.desktop"

    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.folder = scratch.name
        self.recorder = Recorder(self.folder)

    def app_info(self):
        # GIO gives no entry whose program is not on PATH.
        with Environment(PATH=self.recorder.path):
            return Gio.DesktopAppInfo.new_from_filename(str(self.entry))

    def test_valid_desktop_entry(self):
        result = subprocess.run(["desktop-file-validate", str(self.entry)],
                                capture_output=True, text=True)
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))

    def test_for_files_not_folders(self):
        info = self.app_info()
        self.assertEqual(info.get_name(), "Moltavo")
        self.assertEqual(info.get_supported_types(), ["application/octet-stream"])
        self.assertTrue(Gio.content_type_is_a("image/jpeg", "application/octet-stream"))
        self.assertFalse(Gio.content_type_is_a("inode/directory", "application/octet-stream"))

    def test_comment_in_italian_and_english(self):
        entry = GLib.KeyFile()
        entry.load_from_file(str(self.entry), GLib.KeyFileFlags.KEEP_TRANSLATIONS)
        self.assertEqual(entry.get_locale_string("Desktop Entry", "Comment", None), ITALIAN)
        self.assertEqual(entry.get_locale_string("Desktop Entry", "Comment", "en"), ENGLISH)

    def test_readmes_custom_action_is_for_files(self):
        readme = (APP.parent / "README.md").read_text()
        lines = [line.strip() for line in readme.splitlines()]
        [line] = [line for line in lines if line.startswith("<action>")]
        action = ElementTree.fromstring(line)
        self.assertEqual(action.findtext("name"), ITALIAN)
        self.assertEqual(action.findtext("command"), "moltavo %F")
        self.assertEqual(action.findtext("patterns"), "*")
        self.assertIsNone(action.find("directories"))
        self.assertIsNotNone(action.find("other-files"))

    def test_launch_starts_moltavo_once_on_all_the_files(self):
        paths = files_in(self.folder, NAMES)
        info = self.app_info()
        with Environment(PATH=self.recorder.path):
            info.launch([Gio.File.new_for_path(path) for path in paths], None)
        self.assertEqual(self.recorder.arguments(), paths)


if __name__ == "__main__":
    sys.dont_write_bytecode = True
    names = {"Nautilus": NautilusExtension, "Nemo": NemoAction, "Thunar": ThunarEntry}
    chosen = [names[name] for name in sys.argv[1:]] or list(names.values())
    suite = unittest.TestSuite(unittest.defaultTestLoader.loadTestsFromTestCase(case)
                               for case in chosen)
    sys.exit(0 if unittest.TextTestRunner(verbosity=2).run(suite).wasSuccessful() else 1)
