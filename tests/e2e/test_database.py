"""The locomotive database as a user keeps it: pick a sample design, change and save it, insert,
save and delete a new one, cancel a delete, and close the program; each step checked in the bytes
of the data file, and the exit status at the end."""

import contextlib
import os
import socket
import tempfile
import unittest

import datafile
from korvelrun import (DELETE, ENGINE_DATA, INSERT, NEW_NAME, SAVE, Korvel, Workspace,
                       comma_locale)
from xsession import XSession, wait_until

NO_LOCKS_LIBRARY = os.environ.get("KORVEL_NO_LOCKS_LIBRARY", "")
FIRST_DESIGN = "Brackenmoor 4-6-0"  # the first of the sample names in sorted order
NEW_DESIGN = "Zenith 2-6-2"


class DatabaseTest(unittest.TestCase):
    def start(self, stack, env=None):
        """Starts the program on a display and in a working folder of its own, all three ended
        with the stack."""
        self.workspace = Workspace()
        stack.callback(self.workspace.remove)
        self.session = stack.enter_context(XSession())
        self.program = Korvel(self.session, self.workspace, env=env)
        stack.callback(self.program.stop)
        self.sample = self.workspace.read("korvel.dat")

    def test_save_insert_and_delete_reach_the_data_file(self):
        # The same numbers whatever the locale's decimal sign, and the same places for clicks
        # whatever the scale of the screen.
        with tempfile.TemporaryDirectory(prefix="korvel-e2e-locale-") as locales:
            variants = {"C locale": {}, "comma decimals": comma_locale(locales),
                        "scale factor 2": {"QT_SCALE_FACTOR": "2"}}
            for name, env in variants.items():
                with self.subTest(name), contextlib.ExitStack() as stack:
                    self.start(stack, env)
                    self.keep_records()

    def assert_data_file_becomes(self, workspace, expected):
        """The record is deleted once the question is answered, after its box has gone: the
        file is given a while to reach what is expected."""
        def current():
            return workspace.read("korvel.dat")

        with contextlib.suppress(AssertionError):
            wait_until(lambda: current() == expected, "the data file to change", timeout=10)
        self.assertEqual(current(), expected)

    def keep_records(self):
        program, workspace = self.program, self.workspace
        dialog = self.program.open_engine_data()
        self.session.focus(dialog)
        program.click_control(dialog, ENGINE_DATA, "first design")

        # A changed working pressure is stored over the chosen record, and nothing else moves.
        program.set_field(dialog, ENGINE_DATA, 114, "230")
        program.click_control(dialog, ENGINE_DATA, SAVE)
        program.answer_message("SAVE BUTTON")
        saved = workspace.read("korvel.dat")
        before = datafile.records(self.sample)
        self.assertEqual(datafile.names(self.sample)[0], FIRST_DESIGN)
        expected = datafile.with_changes(before[0], dPressure=230.0) + self.sample[datafile.RECORD.size:]
        self.assertEqual(saved, expected)

        # A new record is appended with what was typed; the comment shown before stays with it,
        # and the number of firetubes is truncated to a whole number.
        program.set_field(dialog, ENGINE_DATA, NEW_NAME, NEW_DESIGN)
        program.click_control(dialog, ENGINE_DATA, INSERT)
        program.answer_message("INSERT BUTTON")
        for control, value in ((114, "180"), (102, "7.25"), (103, "2"), (116, "37.9"),
                               (104, "2.5")):
            program.set_field(dialog, ENGINE_DATA, control, value)
        program.click_control(dialog, ENGINE_DATA, SAVE)
        program.answer_message("SAVE BUTTON")
        inserted = workspace.read("korvel.dat")
        self.assertEqual(inserted[:len(saved)], saved)
        [appended] = datafile.records(inserted[len(saved):])
        # Zeros follow the name: nothing of the longer name chosen before.
        self.assertEqual(appended.pop("szName"), NEW_DESIGN.encode("ascii").ljust(30, b"\0"))
        zeros = {field: 0.0 for field in datafile.FIELDS if field.startswith("d")}
        self.assertEqual(appended, {**zeros, "nTubes": 37, "nCylinders": 2, "dPressure": 180.0,
                                    "dGauge": 7.25, "dCylinderBore": 2.5,
                                    "szComment": before[0]["szComment"],
                                    "abReserved": bytes(32)})

        # A delete that is cancelled changes nothing; one that is confirmed drops the record and
        # compacts the file back to what it was.
        program.click_control(dialog, ENGINE_DATA, DELETE)
        program.answer_message("DELETE BUTTON", key="Escape")
        self.assertEqual(workspace.read("korvel.dat"), inserted)
        program.click_control(dialog, ENGINE_DATA, DELETE)
        program.answer_message("DELETE BUTTON")
        self.assert_data_file_becomes(workspace, saved)

        program.close_main_window()
        self.assertEqual(program.wait_exit(), 0)
        self.assertEqual(workspace.read("korvel.dat"), saved)

    def test_two_copies_never_undo_each_other(self):
        # Programs on one working folder, each on a display of its own. The second opens while
        # the first runs, and may only look; it shows the first design.
        stack = self.enterContext(contextlib.ExitStack())
        workspace = Workspace()
        stack.callback(workspace.remove)
        sample = workspace.read("korvel.dat")
        first = self.start_copy(stack, workspace)
        first_dialog = first.open_engine_data()
        second = self.start_copy(stack, workspace)
        second_dialog = self.open_engine_data_in_use(second)
        second.pick_first_design(second_dialog)

        # The first saves a new working pressure and ends.
        first.pick_first_design(first_dialog)
        self.press(first, first_dialog, SAVE, "SAVE BUTTON", 114, "230")
        first.close_main_window()
        self.assertEqual(first.wait_exit(), 0)
        pressure_saved = workspace.read("korvel.dat")
        before = datafile.records(sample)
        rest = sample[datafile.RECORD.size:]
        self.assertEqual(pressure_saved, datafile.with_changes(before[0], dPressure=230.0) + rest)

        # The second, which showed the design before that, deletes it: refused, since the first
        # changed it, and the design is shown as it now is; a gauge saved then joins the pressure.
        self.press(second, second_dialog, DELETE, "DELETE BUTTON")  # ARE  YOU  SURE !
        second.answer_message("DELETE BUTTON")  # why not
        self.assertEqual(workspace.read("korvel.dat"), pressure_saved)
        self.press(second, second_dialog, SAVE, "SAVE BUTTON", 102, "60")
        self.assertEqual(workspace.read("korvel.dat"),
                         datafile.with_changes(before[0], dPressure=230.0, dGauge=60.0) + rest)

        # A third copy shows the design while the second, which now holds the file, saves a
        # pressure of 240 and ends. The third's gauge is refused and stays on screen; saved again,
        # now that the user knows, it goes over the second's change with what the third shows.
        third = self.start_copy(stack, workspace)
        third_dialog = self.open_engine_data_in_use(third)
        third.pick_first_design(third_dialog)
        self.press(second, second_dialog, SAVE, "SAVE BUTTON", 114, "240")
        second.close_main_window()
        self.assertEqual(second.wait_exit(), 0)
        by_second = datafile.with_changes(before[0], dPressure=240.0, dGauge=60.0) + rest
        self.assertEqual(workspace.read("korvel.dat"), by_second)
        self.press(third, third_dialog, SAVE, "SAVE BUTTON", 102, "61")
        self.assertEqual(workspace.read("korvel.dat"), by_second)
        self.press(third, third_dialog, SAVE, "SAVE BUTTON")
        self.assertEqual(workspace.read("korvel.dat"),
                         datafile.with_changes(before[0], dPressure=230.0, dGauge=61.0) + rest)

        # A fourth copy shows the first design while the third deletes it and ends; the fourth's
        # save of it is refused and does not bring it back.
        fourth = self.start_copy(stack, workspace)
        fourth_dialog = self.open_engine_data_in_use(fourth)
        fourth.pick_first_design(fourth_dialog)
        self.press(third, third_dialog, DELETE, "DELETE BUTTON")
        self.assert_data_file_becomes(workspace, rest)
        third.close_main_window()
        self.assertEqual(third.wait_exit(), 0)
        self.press(fourth, fourth_dialog, SAVE, "SAVE BUTTON")
        self.assertEqual(workspace.read("korvel.dat"), rest)
        fourth.close_main_window()
        self.assertEqual(fourth.wait_exit(), 0)
        self.assertEqual(workspace.read("korvel.dat"), rest)

    @staticmethod
    def press(program, dialog, button, caption, field=None, text=None):
        """Types text into the field, when given, presses the button and answers its box."""
        if field is not None:
            program.set_field(dialog, ENGINE_DATA, field, text)
        program.click_control(dialog, ENGINE_DATA, button)
        program.answer_message(caption)

    def test_a_file_system_without_locks_has_a_lock_file(self):
        # Where the file system serves neither a lock of the whole file nor a record lock, the
        # copy that changes the data file holds korvel.dat.lock, which names its host and
        # process; the file goes when the copy ends, and one left by a killed copy is taken over.
        stack = self.enterContext(contextlib.ExitStack())
        workspace = Workspace()
        stack.callback(workspace.remove)
        sample = workspace.read("korvel.dat")
        no_locks = {"LD_PRELOAD": NO_LOCKS_LIBRARY, "KORVEL_NO_LOCKS": "flock,fcntl"}

        def holder():
            with open(workspace.path("korvel.dat.lock"), encoding="ascii") as stream:
                return stream.read()

        first = self.start_copy(stack, workspace, no_locks)
        first.open_engine_data()
        self.assertEqual(holder(), f"{socket.gethostname()} {first.process.pid}\n")
        second = self.start_copy(stack, workspace, no_locks)
        second_dialog = self.open_engine_data_in_use(second)
        first.close_main_window()
        self.assertEqual(first.wait_exit(), 0)
        self.assertFalse(os.path.exists(workspace.path("korvel.dat.lock")))

        # The second takes the file up with its next command, saves, and is killed.
        second.pick_first_design(second_dialog)
        self.press(second, second_dialog, SAVE, "SAVE BUTTON", 102, "60")
        before = datafile.records(sample)
        rest = sample[datafile.RECORD.size:]
        saved = datafile.with_changes(before[0], dGauge=60.0) + rest
        self.assertEqual(workspace.read("korvel.dat"), saved)
        self.assertEqual(holder(), f"{socket.gethostname()} {second.process.pid}\n")
        second.process.kill()
        second.process.wait()
        third = self.start_copy(stack, workspace, no_locks)
        third.open_engine_data()  # told of nothing: the lock file is stale
        self.assertEqual(holder(), f"{socket.gethostname()} {third.process.pid}\n")
        third.close_main_window()
        self.assertEqual(third.wait_exit(), 0)

        # Where a lock file cannot be made either, the program says so and changes nothing.
        no_links = dict(no_locks, KORVEL_NO_LOCKS="flock,fcntl,link")
        fourth = self.start_copy(stack, workspace, no_links)
        fourth_dialog = self.open_engine_data_in_use(fourth)
        fourth.pick_first_design(fourth_dialog)
        self.press(fourth, fourth_dialog, SAVE, "SAVE BUTTON", 102, "61")
        fourth.close_main_window()
        self.assertEqual(fourth.wait_exit(), 0)
        self.assertEqual(workspace.read("korvel.dat"), saved)
        self.assertFalse(os.path.exists(workspace.path("korvel.dat.lock")))
        self.assertNotIn(".korvel.dat.lock.new-", " ".join(os.listdir(workspace.work)))

    def start_copy(self, stack, workspace, env=None):
        """A copy of the program on a display of its own, in the shared working folder."""
        program = Korvel(stack.enter_context(XSession()), workspace, env=env)
        stack.callback(program.stop)
        return program

    @staticmethod
    def open_engine_data_in_use(program):
        """ENGINE  DATA of a copy that opens the data file while another holds it: it is told
        that it may only look, in a notice of its own caption."""
        program.menu("alt+d", "s")
        program.answer_message("DATA FILE")
        return program.wait_dialog(ENGINE_DATA)

    def test_first_start_without_a_data_file_creates_an_empty_one(self):
        self.start(self.enterContext(contextlib.ExitStack()))
        os.remove(self.workspace.path("korvel.dat"))
        self.program.open_engine_data()
        self.assertEqual(self.workspace.read("korvel.dat"), b"")
        self.program.close_main_window()
        self.assertEqual(self.program.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
