"""The boiler with superheater as a user takes it: a sample design picked, BOILER  WITH
SUPERHEATER opened, its firing data typed and calculated, and its page printed to a PDF file
through the profile's printer and read back, in the C locale and in a comma-decimal one under a
window manager at twice the scale."""

import contextlib
import os
import tempfile
import unittest

from korvelrun import (SUPERHEATER, pdf_lines, printing_variants, start_printing_to_pdf,
                       words)
from xsession import wait_until

FIRING_FIELDS = ((201, "1.25"), (202, "8"))

# Brackenmoor 4-6-0 at the suggested firing, coal 1.25 in. and firebed 8 in., as korvel-calc
# --boiler superheater gives them from the same model.
EXPECTED_LINES = (
    "Working steam pressure (psig) 225.0",
    "Number of superheater flues 21.0",
    "O/Dia of elements (in) 1.250",
    "Coal size (in) 1.25",
    "Grate loading (lb/sq ft hr) 25.0",
    "Evaporation (lb/hr) 5109.3",
    "S/heat steam temp. (deg C) 323.4",
    "Smokebox gas temp. (deg C) 471.0",
    "from the tubes (deg C) 438.0",
    "from the flues (deg C) 510.4",
    "Gas through the flues (%) 45.6",
    "Boiler efficiency (%) 72.99",
    "Heat to water and steam (kW) 1947.0",
    "of which superheater (kW) 188.4",
    "Smokebox vacuum (in. water) 1.04",
    "Blastpipe pressure (psig) 0.33",
)


class SuperheaterTest(unittest.TestCase):
    def test_the_dialog_calculates_and_its_page_prints(self):
        with tempfile.TemporaryDirectory(prefix="korvel-e2e-locale-") as locales:
            for name, (env, window_manager) in printing_variants(locales).items():
                with self.subTest(name), contextlib.ExitStack() as stack:
                    start_printing_to_pdf(self, stack, env, window_manager, "superheater.pdf")
                    program = self.program
                    dialog = program.open_engine_data()
                    program.pick_first_design(dialog)
                    program.menu("alt+c", "s")
                    superheater = program.wait_dialog(SUPERHEATER)
                    for control, text in FIRING_FIELDS:
                        program.set_field(superheater, SUPERHEATER, control, text)
                    program.click_control(superheater, SUPERHEATER, 207)
                    program.close_dialog(superheater, SUPERHEATER)
                    # "Boiler with Superheater", the fourth item of the Print menu.
                    program.menu("alt+p", "Down", "Down", "Down", "Return")
                    wait_until(lambda: os.path.exists(self.report), "the printed page")
                    lines = [words(line) for line in pdf_lines(self.report)]
                    self.assertIn("Name of Locomotive : Brackenmoor 4-6-0", lines)
                    for expected in EXPECTED_LINES:
                        self.assertIn(expected, lines)
                    program.close_main_window()
                    self.assertEqual(program.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
