#!/usr/bin/env python3
"""Takes the README's pictures from the real program: builds it, runs it under Xvfb and openbox
on a copy of the sample database, goes through the windows as a user does and saves each one,
frame included, and the printed report's page, as small PNGs in docs/screenshots.

    tools/screenshots.py [--build DIR] [--out DIR]
"""

import argparse
import contextlib
import os
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))

import korvelrun  # noqa: E402
from korvelrun import BOILER, SPEED, SUPERHEATER, TRACTIVE, Korvel, Workspace  # noqa: E402
from xsession import XSession, wait_until  # noqa: E402

SETTLE_SECONDS = 0.5  # time for a window to paint before it is captured
CYLINDER_MODEL_SECONDS = 3  # time for the performance at speed to be calculated and drawn
ABOUT_TITLE = "ZEFRANA"


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(REPO, "build"))
    parser.add_argument("--out", default=os.path.join(REPO, "docs", "screenshots"))
    return parser.parse_args()


class Camera:
    """Saves windows of a session, each with its frame, as PNG files with a small palette."""

    def __init__(self, session, folder):
        self.session = session
        self.folder = folder
        os.makedirs(folder, exist_ok=True)

    def frame_box(self, window):
        x, y, width, height = self.session.geometry(window)
        left, right, top, bottom = self.session.frame_extents(window)
        return x - left, y - top, width + left + right, height + top + bottom

    def take(self, name, window):
        """Captures the window with its frame, and whatever is open over it."""
        time.sleep(SETTLE_SECONDS)
        x, y, width, height = self.frame_box(window)
        with tempfile.TemporaryDirectory() as scratch:
            whole = os.path.join(scratch, "screen.png")
            self.session.screenshot(whole)
            self.save(name, whole, "-crop", f"{width}x{height}+{x}+{y}", "+repage")

    def take_page(self, name, pdf):
        """The printed part of a report's first page, at a scale that keeps its text legible."""
        with tempfile.TemporaryDirectory() as scratch:
            page = os.path.join(scratch, "page")
            subprocess.run(["pdftoppm", "-r", "80", "-f", "1", "-l", "1", "-png", "-singlefile",
                            pdf, page], check=True, timeout=60)
            self.save(name, page + ".png", "-trim", "-bordercolor", "white", "-border", "16")

    def save(self, name, source, *operations):
        path = os.path.join(self.folder, name)
        subprocess.run(["convert", source, *operations, "-strip", "-dither", "None", "-colors",
                        "64", f"PNG8:{path}"], check=True, timeout=60)
        print(f"{path}: {os.path.getsize(path)} bytes")


def take_pictures(program, camera, report):
    session = program.session
    dialog = program.open_engine_data()
    program.pick_first_design(dialog)
    camera.take("engine-data.png", dialog)

    program.menu("alt+c", "b")
    boiler = program.wait_dialog(BOILER)
    # Calculate before the firing data is typed: the missing fields are marked and one box says so.
    program.click_control(boiler, BOILER, 207)
    box = session.wait_window("Boiler calculation")
    camera.take("missing-data.png", box)
    program.answer_message("Boiler calculation")
    program.set_field(boiler, BOILER, 201, "1.25")
    program.set_field(boiler, BOILER, 202, "8")
    program.click_control(boiler, BOILER, 207)
    camera.take("boiler-performance.png", boiler)
    program.close_dialog(boiler, BOILER)

    program.menu("alt+c", "s")
    superheater = program.wait_dialog(SUPERHEATER)
    program.set_field(superheater, SUPERHEATER, 201, "1.25")
    program.set_field(superheater, SUPERHEATER, 202, "8")
    program.click_control(superheater, SUPERHEATER, 207)
    camera.take("boiler-superheater.png", superheater)
    program.close_dialog(superheater, SUPERHEATER)

    program.menu("alt+c", "t")
    tractive = program.wait_dialog(TRACTIVE)
    program.click_control(tractive, TRACTIVE, 304)
    camera.take("tractive-effort.png", tractive)
    program.close_dialog(tractive, TRACTIVE)

    program.menu("alt+c")
    camera.take("main-window.png", program.main)
    session.key("Escape", "Escape")

    program.menu("alt+d", "a")
    about = session.wait_window(ABOUT_TITLE)
    camera.take("about.png", about)
    session.focus(about)
    session.key("Return")
    session.wait_no_window(ABOUT_TITLE)

    program.menu("alt+p", "Down", "Return")
    wait_until(lambda: os.path.exists(report), "the printed report")
    camera.take_page("report.png", report)

    # The boiler again at a grate loading for full power, then the performance at speed.
    program.menu("alt+c", "b")
    boiler = program.wait_dialog(BOILER)
    program.set_field(boiler, BOILER, 201, "1.25")
    program.set_field(boiler, BOILER, 202, "8")
    program.set_field(boiler, BOILER, 206, "100")
    program.click_control(boiler, BOILER, 207)
    program.close_dialog(boiler, BOILER)
    program.menu("alt+c", "p")
    speed = program.wait_dialog(SPEED)
    program.click_control(speed, SPEED, 507)
    time.sleep(CYLINDER_MODEL_SECONDS)
    camera.take("performance-at-speed.png", speed)
    program.close_dialog(speed, SPEED)
    os.remove(report)
    program.menu("alt+p", "Down", "Down", "Return")
    wait_until(lambda: os.path.exists(report), "the printed page")
    camera.take_page("performance-page.png", report)


def main():
    arguments = parse_arguments()
    subprocess.run(["cmake", "--build", arguments.build, "--target", "korvel"], check=True)
    korvelrun.PROGRAM = os.path.join(os.path.abspath(arguments.build), "program", "app", "korvel")
    korvelrun.DATA_DIR = os.path.join(REPO, "data")
    with contextlib.ExitStack() as stack:
        workspace = Workspace()
        stack.callback(workspace.remove)
        report = os.path.join(workspace.root, "report.pdf")
        workspace.write_profile(f"[windows]\nDevice=Report file,PDF,{report}\n")
        session = stack.enter_context(XSession(window_manager=True))
        program = Korvel(session, workspace)
        stack.callback(program.stop)
        take_pictures(program, Camera(session, arguments.out), report)
        program.close_main_window()
        program.wait_exit()


if __name__ == "__main__":
    main()
