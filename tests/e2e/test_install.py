"""The installed program: `cmake --install` into a fresh prefix puts every file in its place, the
desktop entry is valid, the manual pages render, and the launcher starts the program in the user's working folder, seeded
the first time and never overwritten."""

import filecmp
import os
import re
import shutil
import subprocess
import tempfile
import unittest

import datafile
from korvelrun import BUILD_DIR, DATA_DIR, INSTALLED_FILES, Workspace, run_launcher


def install(prefix):
    subprocess.run([os.environ.get("CMAKE_COMMAND", "cmake"), "--install", BUILD_DIR,
                    "--prefix", prefix], check=True, capture_output=True, timeout=120)


class InstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = tempfile.mkdtemp(prefix="korvel-prefix-")
        install(cls.prefix)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)

    def installed(self, name):
        return os.path.join(self.prefix, name)

    def test_every_file_is_installed_in_its_place(self):
        for name in INSTALLED_FILES:
            with self.subTest(name=name):
                self.assertTrue(os.path.isfile(self.installed(name)))
        for name in ("bin/korvel", "bin/korvel-calc", "lib/korvel/korvel"):
            self.assertTrue(os.access(self.installed(name), os.X_OK), name)
        for name in ("binpstm.bin", "korvel.dat"):
            self.assertTrue(filecmp.cmp(os.path.join(DATA_DIR, name),
                                        self.installed(f"share/korvel/seed/{name}"), shallow=False))

    def test_batch_calculator_runs_on_the_installed_files(self):
        share = self.installed("share/korvel/seed")
        result = subprocess.run(
            [self.installed("bin/korvel-calc"), "--data", os.path.join(share, "korvel.dat"),
             "--steam", os.path.join(share, "binpstm.bin"), "--coal", "1.25", "--depth", "8",
             "Brackenmoor 4-6-0"], capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Brackenmoor 4-6-0", result.stdout)

    def test_batch_calculator_draws_a_plot_installed(self):
        share = self.installed("share/korvel/seed")
        with tempfile.TemporaryDirectory() as folder:
            plot = os.path.join(folder, "curves.svg")
            result = subprocess.run(
                [self.installed("bin/korvel-calc"), "--data", os.path.join(share, "korvel.dat"),
                 "--steam", os.path.join(share, "binpstm.bin"), "--coal", "1.25", "--depth", "8",
                 "--sweep", "loading=10:60:10", "--plot", plot, "Brackenmoor 4-6-0"],
                capture_output=True, text=True, timeout=60)
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(plot, encoding="utf-8") as drawn:
                self.assertIn("<svg", drawn.read())

    def test_manual_pages_render_cleanly_and_document_every_option(self):
        # man warns on stderr of anything groff cannot set; korvel-calc's page names every
        # option its --help lists.
        pages = {}
        for name in ("korvel", "korvel-calc"):
            result = subprocess.run(
                ["man", "--warnings", "-l", self.installed(f"share/man/man1/{name}.1.gz")],
                capture_output=True, text=True, timeout=60,
                env={**os.environ, "MANWIDTH": "80", "MAN_KEEP_FORMATTING": ""})
            self.assertEqual((result.returncode, result.stderr), (0, ""), name)
            pages[name] = result.stdout
        listed = subprocess.run([self.installed("bin/korvel-calc"), "--help"],
                                capture_output=True, text=True, timeout=60).stdout
        options = set(re.findall(r"^\s+(--[a-z]+)", listed, re.MULTILINE))
        self.assertIn("--data", options)
        for option in sorted(options):
            self.assertIn(option, pages["korvel-calc"])

    def test_desktop_entry_is_valid_and_names_the_launcher_and_icon(self):
        entry = self.installed("share/applications/korvel.desktop")
        result = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True,
                                timeout=30)
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))
        with open(entry, encoding="utf-8") as stream:
            lines = stream.read().splitlines()
        self.assertIn("Exec=korvel", lines)
        self.assertIn("Icon=korvel", lines)

    def run_launcher(self, workspace, env, folder):
        """Runs the installed launcher; it must start the program in the folder, which must
        end with status 0."""
        self.assertEqual(run_launcher(self.installed("bin/korvel"), workspace, env), (folder, 0))

    def test_launcher_seeds_the_working_folder_the_first_time(self):
        # The folder comes from XDG_DATA_HOME when that is a full path, else from HOME; a
        # relative XDG_DATA_HOME is ignored, as the XDG rule has it, not taken as a folder under
        # the current one.
        for data_home in ("full path", "", "xdg-data"):
            with self.subTest(XDG_DATA_HOME=data_home):
                workspace = Workspace(seed=())
                self.addCleanup(workspace.remove)
                env = workspace.env()
                if data_home == "full path":
                    env["XDG_DATA_HOME"] = os.path.join(workspace.root, "xdg-data")
                    folder = os.path.join(env["XDG_DATA_HOME"], "korvel")
                else:
                    env["XDG_DATA_HOME"] = data_home
                    folder = os.path.join(workspace.home, ".local", "share", "korvel")
                self.run_launcher(workspace, env, folder)
                for name in ("binpstm.bin", "korvel.dat"):
                    self.assertTrue(filecmp.cmp(os.path.join(DATA_DIR, name),
                                                os.path.join(folder, name), shallow=False))
                self.assertEqual(sorted(os.listdir(folder)), ["binpstm.bin", "korvel.dat"])
                if data_home == "xdg-data":
                    self.assertFalse(os.path.exists(os.path.join(workspace.root, data_home)))

    def test_launcher_without_a_home_says_so_and_starts_nothing(self):
        # Without XDG_DATA_HOME the folder is under HOME: an empty, missing or relative HOME
        # would put it under the root or the current folder.
        root_folder = "/.local/share/korvel"
        existed = os.path.exists(root_folder)
        for home in ("", None, "home"):
            with self.subTest(HOME=home):
                workspace = Workspace(seed=())
                self.addCleanup(workspace.remove)
                env = {name: value for name, value in workspace.env().items()
                       if name not in ("HOME", "XDG_DATA_HOME")}
                env["PATH"] = os.environ.get("PATH", "/usr/bin:/bin")
                if home is not None:
                    env["HOME"] = home
                result = subprocess.run([self.installed("bin/korvel")], cwd=workspace.root,
                                        env=env, capture_output=True, text=True, timeout=60)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn("korvel: HOME is not set to a full path", result.stderr)
                self.assertEqual(sorted(os.listdir(workspace.root)),
                                 ["home", "runtime", "work"])
                self.assertEqual(os.path.exists(root_folder), existed)

    def test_installing_again_under_home_keeps_the_users_database(self):
        # With the prefix ~/.local the prefix's share folder holds the working folder.
        workspace = Workspace(seed=())
        self.addCleanup(workspace.remove)
        prefix = os.path.join(workspace.home, ".local")
        env = {**workspace.env(), "XDG_DATA_HOME": ""}
        folder = os.path.join(prefix, "share", "korvel")
        install(prefix)
        self.assertEqual(run_launcher(os.path.join(prefix, "bin", "korvel"), workspace, env),
                         (folder, 0))
        own_database = os.path.join(folder, "korvel.dat")
        with open(own_database, "rb") as stream:
            one_record = stream.read(datafile.RECORD.size)
        with open(own_database, "wb") as stream:
            stream.write(one_record)

        install(prefix)
        with open(own_database, "rb") as stream:
            self.assertEqual(stream.read(), one_record)

    def test_launcher_never_replaces_what_the_folder_holds(self):
        workspace = Workspace(seed=())
        self.addCleanup(workspace.remove)
        env = {**workspace.env(), "XDG_DATA_HOME": os.path.join(workspace.root, "data")}
        folder = os.path.join(env["XDG_DATA_HOME"], "korvel")
        os.makedirs(folder)
        own_database = os.path.join(folder, "korvel.dat")
        with open(os.path.join(DATA_DIR, "korvel.dat"), "rb") as stream:
            one_record = stream.read(datafile.RECORD.size)
        with open(own_database, "wb") as stream:
            stream.write(one_record)
        # A link in place of the steam table, even one that leads nowhere, is left as it is.
        table_link = os.path.join(folder, "binpstm.bin")
        os.symlink(os.path.join(workspace.root, "elsewhere.bin"), table_link)

        self.run_launcher(workspace, env, folder)
        with open(own_database, "rb") as stream:
            self.assertEqual(stream.read(), one_record)
        self.assertTrue(os.path.islink(table_link))
        self.assertFalse(os.path.exists(os.path.join(workspace.root, "elsewhere.bin")))


if __name__ == "__main__":
    unittest.main()
