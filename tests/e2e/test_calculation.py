"""The road of one calculation as a user takes it: a sample design picked and its data printed,
its boiler performance and tractive effort calculated in their dialogs, the report printed to a
PDF file through the profile's printer, and the file read back: its lines hold the figures the
dialogs showed, checked against figures worked out apart from the program."""

import contextlib
import os
import tempfile
import unittest

from korvelrun import (BOILER, TRACTIVE, pdf_lines, printing_days, printing_variants,
                       start_printing_to_pdf, words)
from xsession import wait_until

DESIGN_NAME = "Brackenmoor 4-6-0"  # the first of the sample designs in sorted order

# Typed into BOILER  PERFORMANCE; its other firing data stay as suggested (13000 Btu/lb, ratio
# 1.0, 50 % excess air, 25 lb/sq ft hr).
FIRING_FIELDS = ((201, "1.25"), (202, "8"))

# The report's lines, each label followed by the text its field showed. The boiler results
# were worked out by a separate script from the models' formulas and the shipped steam table;
# the tractive effort is 2 x 18.5 in x 18.5 in x 28 in / 2 / 72 in x 0.85 x 225 psig. The
# comment line holds as much of the comment as fits in a line.
EXPECTED_LINES = (
    f"Name of Locomotive :  {DESIGN_NAME}",
    "Gauge (in)                       56.50",
    "Number of cylinders              2",
    "Cylinder diameter (in)           18.500",
    "Piston stroke (in)               28.000",
    "Driving wheel diameter (in)      72.00",
    "Chimney choke diameter (in)      15.00",
    "Blast nozzle diameter (in)       5.125",
    "Nozzle to choke dim. (in)        40.00",
    "Adhesive weight (lb)             134400.0",
    "Working steam pressure (psig)    225.0",
    "Grate area (sq in)               4032.0",
    "Number of firetubes              151",
    "I/Dia of firetubes(in)           1.875",
    "Length of firetubes (in)         175.0",
    "No. of superheater flues         21.0",
    "I/Dia of flues (in)              5.125",
    "No. of tube passes / flue        4",
    "O/Dia of s/heater tubes (in)     1.250",
    "Firebox surface area (sq in)     23040.0",
    "Comment:      Mixed traffic, two outside cylinder",
    "Coal size (in)                   1.25",
    "Firebed thickness (in)           8",
    "Calorific value (Btu/lb)         13000",
    "Ratio: Fluegas/Fire temp         1.0",
    "Excess air (%)                   50",
    "Grate loading (lb/sq ft. hr)     25",
    "Fire temperature (deg C)         1255",
    "Evaporation rate (lb/hr)         5913.2",
    "Gas temp. into tubes (deg C)     1192.8",
    "Smokebox gas temp. (deg C)       415.7",
    "Gas mass flow (lb/hr)            12673.0",
    "Heat to steam (kW)               2035.26",
    "Radiant heat to F/box (kW)       803.2",
    "Conv. heat to F/box (kW)         99.8",
    "Firebox vacuum (in.water)        0.71",
    "Smokebox vacuum (in.water)       1.70",
    "Blastpipe pressure (psig)        0.45",
    "Boiler Efficiency (%)            76.30",
    "Tube outlet Reynolds No.         8559.00",
    "Calculated smokebox draught      0.84",
    "Nominal Tractive Effort (lb)     25454.8",
)

# The second sample design, picked after the first one's boiler was calculated: its own data,
# no boiler results, and its tractive effort, 2 x 20 in x 20 in x 28 in / 2 / 56.5 in x 0.85 x
# 220 psig.
SECOND_DESIGN_LINES = (
    "Name of Locomotive :  Kestrin 2-8-0",
    "Gauge (in)                       56.50",
    "Number of cylinders              2",
    "Cylinder diameter (in)           20.000",
    "Piston stroke (in)               28.000",
    "Driving wheel diameter (in)      56.50",
    "Chimney choke diameter (in)      15.50",
    "Blast nozzle diameter (in)       5.250",
    "Nozzle to choke dim. (in)        42.00",
    "Adhesive weight (lb)             156800.0",
    "Working steam pressure (psig)    220.0",
    "Grate area (sq in)               4320.0",
    "Number of firetubes              170",
    "I/Dia of firetubes(in)           1.750",
    "Length of firetubes (in)         180.0",
    "No. of superheater flues         24.0",
    "I/Dia of flues (in)              5.125",
    "No. of tube passes / flue        4",
    "O/Dia of s/heater tubes (in)     1.250",
    "Firebox surface area (sq in)     24480.0",
    "Comment:      Heavy freight, two outside cylinder",
    "Nominal Tractive Effort (lb)     37069.0",
)


class CalculationTest(unittest.TestCase):
    def start(self, stack, env, window_manager):
        start_printing_to_pdf(self, stack, env, window_manager, "report.pdf")

    def pick_design(self):
        dialog = self.program.open_engine_data()
        self.program.pick_first_design(dialog)

    def calculate_boiler(self):
        program = self.program
        program.menu("alt+c", "b")
        dialog = program.wait_dialog(BOILER)
        # Calculate pressed before the coal size and firebed thickness are typed asks for them.
        program.click_control(dialog, BOILER, 207)
        program.answer_message("Boiler calculation")
        for control, text in FIRING_FIELDS:
            program.set_field(dialog, BOILER, control, text)
        program.click_control(dialog, BOILER, 207)
        program.close_dialog(dialog, BOILER)

    def calculate_tractive_effort(self):
        program = self.program
        program.menu("alt+c", "t")
        dialog = program.wait_dialog(TRACTIVE)
        program.click_control(dialog, TRACTIVE, 304)
        program.close_dialog(dialog, TRACTIVE)

    def report_state(self):
        try:
            status = os.stat(self.report)
        except FileNotFoundError:
            return None
        return status.st_ino, status.st_mtime_ns, status.st_size

    def print_report(self, *item_keys):
        """Prints the item of the Print menu that the keys reach from its first item, which the
        popup opens with highlighted; waits for the file that the job finishes, and reads it back
        as its lines, blank lines left out."""
        before = self.report_state()
        self.program.menu("alt+p", *item_keys, "Return")
        wait_until(lambda: self.report_state() not in (before, None), "the printed report")
        return [line.strip() for line in pdf_lines(self.report)]

    def assert_report(self, printed, expected, days):
        """The header, drawn apart from the lines, is compared word by word; every other line
        keeps its columns. The date is the day of printing, either side of a midnight."""
        header, *lines, date = printed
        self.assertEqual(words(header), words(expected[0]))
        self.assertEqual(lines, list(expected[1:]))
        self.assertIn(date, days)

    def test_calculated_design_prints_the_figures_the_dialogs_showed(self):
        # The same figures and report in a locale whose decimal sign is the comma and whose
        # months have other names, under a window manager at twice the scale.
        with tempfile.TemporaryDirectory(prefix="korvel-e2e-locale-") as locales:
            for name, (env, window_manager) in printing_variants(locales).items():
                with self.subTest(name), contextlib.ExitStack() as stack:
                    self.start(stack, env, window_manager)
                    self.calculate_and_print()

    def test_results_are_printed_with_the_design_they_were_calculated_for(self):
        # One design's boiler calculated, another picked and only its tractive effort
        # calculated: " ..and Results" prints the second design with its own result alone.
        days = printing_days()
        with contextlib.ExitStack() as stack:
            self.start(stack, {}, True)
            dialog = self.program.open_engine_data()
            self.program.pick_first_design(dialog)
            self.calculate_boiler()
            self.program.pick_first_design(dialog, "second design")
            self.calculate_tractive_effort()
            self.assert_report(self.print_report("Down"), SECOND_DESIGN_LINES, days)
            self.program.close_main_window()
            self.assertEqual(self.program.wait_exit(), 0)

    def calculate_and_print(self):
        days = printing_days()
        self.pick_design()
        # "Input Data", the first item, prints the header and the design's lines alone.
        self.assert_report(self.print_report(), EXPECTED_LINES[:21], days)

        self.calculate_boiler()
        self.calculate_tractive_effort()
        # " ..and Results", the second item, prints them with both calculations' lines.
        self.assert_report(self.print_report("Down"), EXPECTED_LINES, days)

        self.program.close_main_window()
        self.assertEqual(self.program.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
