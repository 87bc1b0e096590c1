"""The road of one calculation as a user takes it: a design typed in and saved, its boiler
performance and tractive effort calculated in their dialogs, the report printed to a PDF file
through the profile's printer, and the file read back: its lines hold the figures the dialogs
showed, checked against figures worked out apart from the program."""

import datetime
import os
import subprocess
import unittest

from korvelrun import (BOILER, ENGINE_DATA, INSERT, NEW_NAME, SAVE, TRACTIVE, Korvel,
                       Workspace)
from xsession import XSession, wait_until

DESIGN_NAME = "Worked Design"

# The design's dimensions as typed into ENGINE  DATA, and its firing data typed over the
# suggestions of BOILER  PERFORMANCE.
DESIGN_FIELDS = (
    (114, "250"), (115, "4131"), (116, "120"), (118, "180.5"), (117, "1.75"),
    (123, "23040"), (107, "14.25"), (108, "5.125"),
    (103, "2"), (104, "18.5"), (105, "28"), (106, "72"),
)
FIRING_FIELDS = ((201, "1.25"), (202, "8"), (203, "12500"), (204, "0.9"), (205, "40"),
                 (206, "60"))

# The report's lines for the design, each label followed by the text its field showed. The
# boiler results were worked out by a separate script from the models' formulas and the shipped
# steam table; the tractive effort is 2 x 18.5 in x 18.5 in x 28 in / 2 / 72 in x 0.85 x
# 250 psig.
EXPECTED_LINES = (
    f"Name of Locomotive :  {DESIGN_NAME}",
    "Gauge (in)",
    "Number of cylinders              2",
    "Cylinder diameter (in)           18.5",
    "Piston stroke (in)               28",
    "Driving wheel diameter (in)      72",
    "Chimney choke diameter (in)      14.25",
    "Blast nozzle diameter (in)       5.125",
    "Nozzle to choke dim. (in)",
    "Adhesive weight (lb)",
    "Working steam pressure (psig)    250",
    "Grate area (sq in)               4131",
    "Number of firetubes              120",
    "I/Dia of firetubes(in)           1.75",
    "Length of firetubes (in)         180.5",
    "No. of superheater flues",
    "I/Dia of flues (in)",
    "No. of tube passes / flue",
    "O/Dia of s/heater tubes (in)",
    "Firebox surface area (sq in)     23040",
    "Comment:",
    "Coal size (in)                   1.25",
    "Firebed thickness (in)           8",
    "Calorific value (Btu/lb)         12500",
    "Ratio: Fluegas/Fire temp         0.9",
    "Excess air (%)                   40",
    "Grate loading (lb/sq ft. hr)     60",
    "Fire temperature (deg C)         1532",
    "Evaporation rate (lb/hr)         13583.7",
    "Gas temp. into tubes (deg C)     1347.6",
    "Smokebox gas temp. (deg C)       462.0",
    "Gas mass flow (lb/hr)            29199.4",
    "Heat to steam (kW)               4679.68",
    "Radiant heat to F/box (kW)       1600.9",
    "Conv. heat to F/box (kW)         114.4",
    "Firebox vacuum (in.water)        3.61",
    "Smokebox vacuum (in.water)       14.15",
    "Blastpipe pressure (psig)        2.41",
    "Boiler Efficiency (%)            74.20",
    "Tube outlet Reynolds No.         25502.52",
    "Calculated smokebox draught      4.92",
    "Nominal Tractive Effort (lb)     28283.2",
)


def words(line):
    """A line with its runs of blanks made one: the PDF's text keeps the words and their order,
    not the exact width of the gaps between them."""
    return " ".join(line.split())


class CalculationTest(unittest.TestCase):
    def setUp(self):
        self.workspace = Workspace()
        self.addCleanup(self.workspace.remove)
        self.report = os.path.join(self.workspace.root, "report.pdf")
        self.workspace.write_profile(f"[windows]\nDevice=Report file,PDF,{self.report}\n")
        self.session = XSession().__enter__()
        self.addCleanup(self.session.close)
        self.program = Korvel(self.session, self.workspace)
        self.addCleanup(self.program.stop)

    def type_design(self):
        program = self.program
        program.menu("alt+d", "s")
        dialog = program.wait_dialog(ENGINE_DATA)
        self.session.focus(dialog)
        program.set_field(dialog, ENGINE_DATA, NEW_NAME, DESIGN_NAME)
        program.click_control(dialog, ENGINE_DATA, INSERT)
        program.answer_message("INSERT BUTTON")
        program.set_field(dialog, ENGINE_DATA, 130, "")
        for control, text in DESIGN_FIELDS:
            program.set_field(dialog, ENGINE_DATA, control, text)
        program.click_control(dialog, ENGINE_DATA, SAVE)
        program.answer_message("SAVE BUTTON")

    def calculate_boiler(self):
        program = self.program
        program.menu("alt+c", "b")
        dialog = program.wait_dialog(BOILER)
        for control, text in FIRING_FIELDS:
            program.set_field(dialog, BOILER, control, text)
        program.click_control(dialog, BOILER, 207)
        self.session.focus(dialog)
        self.session.key("Escape")
        self.session.wait_no_window(BOILER.title)

    def calculate_tractive_effort(self):
        program = self.program
        program.menu("alt+c", "t")
        dialog = program.wait_dialog(TRACTIVE)
        program.click_control(dialog, TRACTIVE, 304)
        self.session.focus(dialog)
        self.session.key("Escape")
        self.session.wait_no_window(TRACTIVE.title)

    def print_results(self):
        """" ..and Results", the second item of the Print menu; waits for the finished file."""
        self.program.menu("alt+p", "Down", "Down", "Return")
        wait_until(lambda: os.path.exists(self.report), "the printed report")
        result = subprocess.run(["pdftotext", "-layout", self.report, "-"], capture_output=True,
                                text=True, check=True, timeout=60)
        return [words(line) for line in result.stdout.splitlines() if line.strip()]

    def test_calculated_design_prints_the_figures_the_dialogs_showed(self):
        self.type_design()
        self.calculate_boiler()
        self.calculate_tractive_effort()
        printed = self.print_results()

        expected = [words(line) for line in EXPECTED_LINES]
        expected.append(words(datetime.date.today().strftime("%d %B %Y")))
        self.assertEqual(printed, expected)

        self.program.close_main_window()
        self.assertEqual(self.program.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
