"""The locomotive database as a user keeps it: pick a sample design, change and save it, insert,
save and delete a new one, cancel a delete, and close the program; each step checked in the bytes
of the data file, and the exit status at the end."""

import contextlib
import os
import tempfile
import unittest

import datafile
from korvelrun import (DELETE, ENGINE_DATA, INSERT, NEW_NAME, SAVE, Korvel, Workspace,
                       comma_locale)
from xsession import XSession, wait_until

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

    def assert_data_file_becomes(self, expected):
        """The record is deleted once the question is answered, after its box has gone: the
        file is given a while to reach what is expected."""
        def current():
            return self.workspace.read("korvel.dat")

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
        self.assert_data_file_becomes(saved)

        program.close_main_window()
        self.assertEqual(program.wait_exit(), 0)
        self.assertEqual(workspace.read("korvel.dat"), saved)

    def test_first_start_without_a_data_file_creates_an_empty_one(self):
        self.start(self.enterContext(contextlib.ExitStack()))
        os.remove(self.workspace.path("korvel.dat"))
        self.program.open_engine_data()
        self.assertEqual(self.workspace.read("korvel.dat"), b"")
        self.program.close_main_window()
        self.assertEqual(self.program.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
