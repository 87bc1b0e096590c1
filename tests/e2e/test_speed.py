"""Performance at speed as a user takes it: a sample design picked, its boiler calculated at a
grate loading for full power, PERFORMANCE  AT  SPEED opened and calculated by the cylinder
model, and its page printed to a PDF file through the profile's printer and read back: the
figures against the batch calculator's, the chart by the ink of its page."""

import contextlib
import os
import subprocess
import tempfile
import unittest

from korvelrun import (BOILER, SPEED, pdf_lines, printing_variants, start_printing_to_pdf,
                       words)
from xsession import wait_until

# Typed into BOILER  PERFORMANCE: 100 lb/sq ft hr, a loading for full power.
FIRING_FIELDS = ((201, "1.25"), (202, "8"), (206, "100"))

# Brackenmoor 4-6-0: 2 cylinders 18.5 x 28 in, 72 in wheels, 225 psig, 134,400 lb adhesive
# weight, 21 superheater flues. By the cylinder model, with the second boiler model's
# 18,177 lb/hr at 388.9 deg C at the firing above (as korvel-calc --road steam gives them): the
# nominal effort at a standstill in full gear, the cylinders' greatest effort to 10 mph, the
# boiler's evaporation from 15 mph, the power greatest at 45 mph on 14.60 lb/IHP hr.
EXPECTED_LINES = (
    "Speed from (mph) 0",
    "Speed to (mph) 90",
    "Speed step (mph) 5",
    "Factor of adhesion 4.0",
    "Engine superheated, by the cylinder model",
    "Evaporation, s/heater (lb/hr) 18177.5, steam at 388.9 deg C",
    "Grate loading (lb/sq ft. hr) 100.0",
    "Nominal tractive effort (lb) 25454.8",
    "Factor of adhesion of design 5.28",
    "Greatest IHP 1244.8 at 45 mph",
    "cut-off, water rate 31.2 %, 14.60 lb/IHP hr",
    "Limit, from speed (mph) cylinders 0, boiler 15",
    "Speed Piston speed Tractive effort IHP Cut-off Water rate Limit",
    "mph ft/min lb % lb/IHP hr",
    "0 0 25454.8 0.0 75.0 cylinders",
    "5 109 25228.1 336.4 75.0 20.50 cylinders",
    "45 980 10373.2 1244.8 31.2 14.60 boiler",
    "90 1961 4677.7 1122.7 34.9 16.19 boiler",
)


class SpeedTest(unittest.TestCase):
    def start(self, stack, env, window_manager):
        start_printing_to_pdf(self, stack, env, window_manager, "speed.pdf")

    def calculate(self):
        program = self.program
        dialog = program.open_engine_data()
        program.pick_first_design(dialog)
        program.menu("alt+c", "b")
        boiler = program.wait_dialog(BOILER)
        for control, text in FIRING_FIELDS:
            program.set_field(boiler, BOILER, control, text)
        program.click_control(boiler, BOILER, 207)
        program.close_dialog(boiler, BOILER)

        program.menu("alt+c", "p")
        speed = program.wait_dialog(SPEED)
        program.click_control(speed, SPEED, 507)
        return speed

    def print_page(self):
        """"Performance at Speed", the third item of the Print menu; the page's lines, blank
        ones left out, with their runs of blanks made one."""
        self.program.menu("alt+p", "Down", "Down", "Return")
        wait_until(lambda: os.path.exists(self.report), "the printed page")
        return [words(line) for line in pdf_lines(self.report)]

    def chart_ink(self):
        """The share of dark pixels in the middle of the page's chart, drawn by pdftoppm."""
        with tempfile.TemporaryDirectory() as scratch:
            page = os.path.join(scratch, "page")
            subprocess.run(["pdftoppm", "-gray", "-r", "50", "-f", "1", "-l", "1", "-singlefile",
                            self.report, page], check=True, timeout=60)
            with open(page + ".pgm", "rb") as stream:
                data = stream.read()
        header = data.split(b"\n", 3)
        width, height = (int(n) for n in header[1].split())
        pixels = header[3]
        # The chart spans 300 to 2180 dots across (1 to 7.3 in) below the inputs' lines.
        left, right = int(1.2 * 50), int(7.1 * 50)
        top, bottom = int(3.6 * 50), int(6.6 * 50)
        dark = sum(1 for y in range(top, bottom) for x in range(left, right)
                   if pixels[y * width + x] < 128)
        return dark / ((right - left) * (bottom - top))

    def test_the_dialog_calculates_and_its_page_prints(self):
        with tempfile.TemporaryDirectory(prefix="korvel-e2e-locale-") as locales:
            for name, (env, window_manager) in printing_variants(locales).items():
                with self.subTest(name), contextlib.ExitStack() as stack:
                    self.start(stack, env, window_manager)
                    speed = self.calculate()
                    self.program.close_dialog(speed, SPEED)
                    lines = self.print_page()
                    for expected in EXPECTED_LINES:
                        self.assertIn(expected, lines)
                    self.assertIn("Name of Locomotive : Brackenmoor 4-6-0 page 1 of 1", lines)
                    self.assertGreater(self.chart_ink(), 0.01, "the chart is drawn")
                    self.program.close_main_window()
                    self.assertEqual(self.program.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
