"""A newcomer's first steps on a clean clone of the commit under test: the README's start command
sets up, builds, installs and starts the program, which seeds a new working folder; and a user's
own build, on a machine without the test packages, configures, builds and installs."""

import filecmp
import os
import shutil
import subprocess
import tempfile
import unittest

from korvelrun import DATA_DIR, SOURCE_DIR, Korvel, Workspace
from xsession import XSession

# A whole build of the program, on a machine busy with the other tests.
BUILD_SECONDS = 900


def git(*arguments, cwd=SOURCE_DIR):
    return subprocess.run(["git", *arguments], cwd=cwd, capture_output=True, text=True,
                          check=True, timeout=120).stdout.strip()


class FreshCloneTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.isdir(os.path.join(SOURCE_DIR, ".git")) and not os.path.isfile(
                os.path.join(SOURCE_DIR, ".git")):
            raise unittest.SkipTest("the source folder is not a git checkout")
        cls.root = tempfile.mkdtemp(prefix="korvel-clone-")
        cls.clone = os.path.join(cls.root, "korvel")
        git("clone", "--quiet", "--no-checkout", SOURCE_DIR, cls.clone, cwd=cls.root)
        git("checkout", "--quiet", "--detach", git("rev-parse", "HEAD"), cwd=cls.clone)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root, ignore_errors=True)

    def test_start_command_builds_installs_and_starts_the_program(self):
        workspace = Workspace(seed=())
        self.addCleanup(workspace.remove)
        env = {**workspace.env(), "XDG_DATA_HOME": ""}
        folder = os.path.join(workspace.home, ".local", "share", "korvel")
        with XSession(window_manager=True) as session:
            program = Korvel(session, workspace, command=["./tools/run-korvel.sh"],
                             cwd=self.clone, env=env, start_seconds=BUILD_SECONDS)
            try:
                program.close_main_window()
                self.assertEqual(program.wait_exit(), 0, program.printed())
            finally:
                program.stop()
        self.assertEqual(sorted(os.listdir(folder)), ["binpstm.bin", "korvel.dat"])
        for name in ("binpstm.bin", "korvel.dat"):
            self.assertTrue(filecmp.cmp(os.path.join(DATA_DIR, name), os.path.join(folder, name),
                                        shallow=False), name)

    def test_build_without_the_test_packages_builds_and_installs(self):
        build = os.path.join(self.root, "build-user")
        prefix = os.path.join(self.root, "prefix")
        cmake = os.environ.get("CMAKE_COMMAND", "cmake")
        env = {**os.environ, "CMAKE_BUILD_PARALLEL_LEVEL": str(os.cpu_count() or 2)}
        for step in (["-S", self.clone, "-B", build, "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON",
                      "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON"],
                     ["--build", build],
                     ["--install", build, "--prefix", prefix]):
            result = subprocess.run([cmake, *step], capture_output=True, text=True, env=env,
                                    timeout=BUILD_SECONDS)
            self.assertEqual(result.returncode, 0, result.stdout[-4000:] + result.stderr[-4000:])
        for name in ("bin/korvel", "bin/korvel-calc", "lib/korvel/korvel"):
            self.assertTrue(os.access(os.path.join(prefix, name), os.X_OK), name)
        calc = subprocess.run([os.path.join(prefix, "bin/korvel-calc"), "--help"],
                              capture_output=True, text=True, timeout=60)
        self.assertEqual(calc.returncode, 0, calc.stderr)


if __name__ == "__main__":
    unittest.main()
