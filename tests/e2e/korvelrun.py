"""One run of the real program as a process on an XSession, in a working folder of its own with
a profile of its own, and the user's actions on its windows: menu keys, clicks on the controls
of its dialogs at the places their templates give, typing into fields."""

import datetime
import html
import os
import re
import shutil
import subprocess
import tempfile

from xsession import WAIT_SECONDS, XSession, end_with_parent, stop_process, wait_until

PROGRAM = os.environ.get("KORVEL_PROGRAM", "")
SOURCE_DIR = os.environ.get("KORVEL_SOURCE_DIR", "")
BUILD_DIR = os.environ.get("KORVEL_BUILD_DIR", "")
DATA_DIR = os.path.join(SOURCE_DIR, "data")
# A day the program's report clock starts at, that morning, through the shim at KORVEL_DAY_SHIM.
PROGRAM_DAY = os.environ.get("KORVEL_PROGRAM_DAY", "")

# What an install puts under its prefix, and a package under /usr.
INSTALLED_FILES = (
    "bin/korvel",
    "bin/korvel-calc",
    "lib/korvel/korvel",
    "share/korvel/seed/binpstm.bin",
    "share/korvel/seed/korvel.dat",
    "share/applications/korvel.desktop",
    "share/icons/hicolor/scalable/apps/korvel.svg",
    "share/icons/hicolor/48x48/apps/korvel.png",
    "share/man/man1/korvel.1.gz",
    "share/man/man1/korvel-calc.1.gz",
    "share/doc/korvel/copyright",
    "share/doc/korvel/changelog.gz",
)

MAIN_TITLE = "ZEFRANA & PERFORMANCE CALCULATOR"


class Dialog:
    """A dialog template: its caption, its size in dialog units and its controls' rectangles
    (x, y, width, height in dialog units), by control number or by a name for places that are
    not a control of their own."""

    def __init__(self, title, width, height, controls):
        self.title = title
        self.width = width
        self.height = height
        self.controls = controls


ENGINE_DATA = Dialog("ENGINE  DATA", 372, 206, {
    # The first two rows of the combobox's list, under its edit part.
    "first design": (0, 31, 92, 8),
    "second design": (0, 39, 92, 8),
    102: (184, 6, 32, 12), 103: (184, 20, 32, 12), 104: (184, 34, 32, 12),
    105: (184, 48, 32, 12), 106: (184, 62, 32, 12), 107: (184, 76, 32, 12),
    108: (184, 90, 32, 12), 109: (184, 104, 32, 12), 110: (184, 118, 32, 12),
    114: (317, 6, 32, 12), 115: (317, 20, 32, 12), 116: (317, 34, 32, 12),
    117: (317, 48, 32, 12), 118: (317, 62, 32, 12), 119: (317, 76, 32, 12),
    120: (317, 90, 32, 12), 121: (317, 104, 32, 12), 122: (317, 118, 32, 12),
    123: (317, 132, 32, 12),
    126: (8, 114, 81, 14), 127: (7, 132, 83, 14), 128: (7, 160, 83, 14),
    129: (6, 178, 85, 12), 130: (138, 180, 228, 12),
})
SAVE, DELETE, INSERT, NEW_NAME = 126, 127, 128, 129

BOILER = Dialog("BOILER  PERFORMANCE", 419, 146, {
    201: (95, 34, 37, 12), 202: (95, 48, 37, 12), 203: (95, 62, 37, 12),
    204: (95, 76, 37, 12), 205: (95, 90, 37, 12), 206: (95, 104, 37, 12),
    207: (93, 128, 40, 14),
})

SUPERHEATER = Dialog("BOILER  WITH  SUPERHEATER", 419, 146, {
    201: (95, 34, 37, 12), 202: (95, 48, 37, 12), 206: (95, 104, 37, 12),
    207: (93, 128, 40, 14),
})

TRACTIVE = Dialog("TRACTIVE EFFORT", 296, 72, {
    302: (94, 58, 32, 12), 303: (211, 36, 36, 14), 304: (185, 12, 96, 14),
})

SPEED = Dialog("PERFORMANCE  AT  SPEED", 404, 336, {
    501: (104, 20, 40, 12), 502: (104, 34, 40, 12), 503: (104, 48, 40, 12),
    504: (104, 62, 40, 12), 508: (6, 78, 138, 12), 505: (104, 92, 40, 12),
    506: (6, 108, 80, 12), 507: (104, 124, 40, 14),
})


def comma_locale(folder):
    """The environment of a German locale, whose decimal sign is the comma, made with localedef
    into the folder."""
    subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8", os.path.join(folder, "de_DE.UTF-8")],
                   check=True, capture_output=True, timeout=120)
    return {"LOCPATH": folder, "LANG": "de_DE.UTF-8"}


def printing_variants(folder):
    """The ways a printing test runs, by name: its environment and whether openbox manages the
    windows. The second is a German locale (made into the folder), whose decimal sign is the
    comma and whose months have other names, under openbox at twice the scale."""
    return {
        "C locale": ({}, False),
        "comma decimals, openbox, scale factor 2":
            ({**comma_locale(folder), "QT_SCALE_FACTOR": "2"}, True),
    }


class Workspace:
    """A temporary folder with the program's working folder (seeded from data/), its profile,
    and a home and runtime folder, so nothing of the user's is read or written."""

    def __init__(self, seed=("binpstm.bin", "korvel.dat")):
        if not os.path.isdir(DATA_DIR):
            raise AssertionError("KORVEL_SOURCE_DIR is not set: run the end-to-end tests by ctest")
        self.root = tempfile.mkdtemp(prefix="korvel-e2e-")
        self.work = os.path.join(self.root, "work")
        self.home = os.path.join(self.root, "home")
        self.runtime = os.path.join(self.root, "runtime")
        self.profile = os.path.join(self.root, "win.ini")
        for folder in (self.work, self.home, self.runtime):
            os.makedirs(folder, mode=0o700)
        for name in seed:
            shutil.copyfile(os.path.join(DATA_DIR, name), os.path.join(self.work, name))

    def path(self, name):
        return os.path.join(self.work, name)

    def read(self, name):
        with open(self.path(name), "rb") as stream:
            return stream.read()

    def write_profile(self, text):
        with open(self.profile, "w", encoding="latin-1") as stream:
            stream.write(text)

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def env(self):
        return {"HOME": self.home, "XDG_RUNTIME_DIR": self.runtime,
                "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
                "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
                "KORVEL_PROFILE": self.profile, "QT_QPA_PLATFORM": "xcb"}


class Korvel:
    """The program running on a session; command defaults to the built program."""

    def __init__(self, session, workspace, command=None, cwd=None, env=None,
                 start_seconds=WAIT_SECONDS):
        self.session = session
        self.workspace = workspace
        # The locale is LANG's alone, so that a caller's LC_* settings cannot change a test's.
        environment = {name: value for name, value in os.environ.items()
                       if not name.startswith("LC_")}
        environment["LANG"] = "C.UTF-8"
        environment.update(workspace.env())
        environment.update(session.env())
        environment.update(env or {})
        if PROGRAM_DAY:
            environment.update({"LD_PRELOAD": os.environ["KORVEL_DAY_SHIM"],
                                "KORVEL_PROGRAM_DAY": PROGRAM_DAY})
        # A file of its own, so that two programs can share a workspace.
        descriptor, self.output_path = tempfile.mkstemp(prefix="output-", suffix=".txt",
                                                        dir=workspace.root)
        self.output = os.fdopen(descriptor, "wb")
        if not command and not PROGRAM:
            raise AssertionError("KORVEL_PROGRAM is not set: run the end-to-end tests by ctest")
        self.process = subprocess.Popen(
            command or [PROGRAM], cwd=cwd or workspace.work, env=environment,
            stdin=subprocess.DEVNULL, stdout=self.output, stderr=subprocess.STDOUT,
            preexec_fn=end_with_parent)
        try:
            self.main = self.wait_window(MAIN_TITLE, start_seconds)
        except BaseException:
            self.stop()
            raise

    def stop(self):
        stop_process(self.process)
        self.output.close()

    def printed(self):
        """What the program wrote to its standard output and error so far."""
        self.output.flush()
        with open(self.output_path, "rb") as stream:
            return stream.read().decode("latin-1")

    def wait_window(self, title, timeout=WAIT_SECONDS):
        """Waits for a window of the program, failing at once when the program has ended."""
        def shown():
            if self.process.poll() is not None:
                raise AssertionError(f"the program ended with status {self.process.returncode} "
                                     f'before "{title}" showed:\n{self.printed()}')
            return self.session.find_windows(title)
        return wait_until(shown, f'window "{title}"', timeout)[0]

    def wait_exit(self, timeout=WAIT_SECONDS):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program did not end within {timeout} s") from None

    # The main window and its menu.
    def menu(self, *keys):
        """Opens a popup of the menu bar by its Alt mnemonic and picks an item by its keys."""
        self.session.focus(self.main)
        self.session.key(*keys)

    def close_main_window(self):
        self.session.focus(self.main)
        self.session.key("alt+F4")

    # Dialogs.
    def wait_dialog(self, dialog):
        return self.wait_window(dialog.title)

    def open_engine_data(self):
        """Database > Set data ...: the ENGINE  DATA window."""
        self.menu("alt+d", "s")
        return self.wait_dialog(ENGINE_DATA)

    def pick_first_design(self, window, row="first design"):
        """Clicks the first design of the ENGINE  DATA list, or the row named."""
        self.session.focus(window)
        self.click_control(window, ENGINE_DATA, row)

    def close_dialog(self, window, dialog):
        """Ends a dialog with Escape and waits for it to close."""
        self.session.focus(window)
        self.session.key("Escape")
        self.session.wait_no_window(dialog.title)

    def control_point(self, window, dialog, control):
        """The middle of a control, in pixels of the window's client area, scaled by the ratio
        of the window's size to the template's."""
        _, _, width, height = self.session.geometry(window)
        x, y, cx, cy = dialog.controls[control]
        return (round((x + cx / 2) * width / dialog.width),
                round((y + cy / 2) * height / dialog.height))

    def click_control(self, window, dialog, control):
        self.session.click(window, *self.control_point(window, dialog, control))

    def set_field(self, window, dialog, control, text):
        """Clicks into an edit field and replaces its text with the typed text."""
        self.click_control(window, dialog, control)
        self.session.key("Home", "shift+End", "BackSpace")
        if text:
            self.session.type(text)

    def answer_message(self, caption, key="Return"):
        """Waits for the message box with the caption, answers it with a key, and waits for it
        to close."""
        box = self.wait_window(caption)
        self.session.focus(box)
        self.session.key(key)
        wait_until(lambda: box not in self.session.find_windows(caption),
                   f'message box "{caption}" to close')


def printing_days():
    """The dates a report printed now may carry, as the report writes them: today's and the next
    day's, either side of a midnight; with PROGRAM_DAY, that day's and the next."""
    today = datetime.date.fromisoformat(PROGRAM_DAY) if PROGRAM_DAY else datetime.date.today()
    return {day.strftime("%d %B %Y") for day in (today, today + datetime.timedelta(1))}


def words(line):
    """A line with its runs of blanks made one."""
    return " ".join(line.split())


def pdf_lines(path):
    """The lines of a PDF file, page by page, top to bottom, read from the place of each of its
    words: a line's words in their order across, the blanks between them counted in character
    widths of the line's own words from its first word, as its fixed-pitch font sets them. What
    else stands on the page (a date of another length, say) moves no column."""
    result = subprocess.run(["pdftotext", "-bbox", path, "-"], capture_output=True, text=True,
                            check=True, timeout=60)
    lines = []
    for page in PAGE.findall(result.stdout):
        rows = []
        for word in sorted((Word(float(x_min), float(y_min), float(x_max), float(y_max),
                                 html.unescape(text))
                            for x_min, y_min, x_max, y_max, text in WORD.findall(page)),
                           key=lambda word: word.middle()):
            if rows and abs(word.middle() - rows[-1][0].middle()) < word.height() / 2:
                rows[-1].append(word)
            else:
                rows.append([word])
        lines.extend(line_text(sorted(row, key=lambda word: word.x_min)) for row in rows)
    return lines


PAGE = re.compile(r"<page [^>]*>(.*?)</page>", re.DOTALL)
WORD = re.compile(r'<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">'
                  r"(.*?)</word>")


class Word:
    """A word of a page and its box, in points from the top left corner."""

    def __init__(self, x_min, y_min, x_max, y_max, text):
        self.x_min, self.y_min, self.x_max, self.y_max, self.text = x_min, y_min, x_max, y_max, text

    def middle(self):
        return (self.y_min + self.y_max) / 2

    def height(self):
        return self.y_max - self.y_min


def line_text(row):
    """The words of one line, each at its column from the first word's left edge."""
    pitch = sum(word.x_max - word.x_min for word in row) / sum(len(word.text) for word in row)
    text = ""
    for word in row:
        column = round((word.x_min - row[0].x_min) / pitch)
        text += " " * max(column - len(text), 1 if text else 0) + word.text
    return text


def start_printing_to_pdf(test, stack, env, window_manager, file_name):
    """Starts the program for the test case on a display and in a working folder of its own,
    with a profile whose printer is the PDF driver writing file_name in the workspace; sets the
    case's workspace, report, session and program, all ended with the stack."""
    test.workspace = Workspace()
    stack.callback(test.workspace.remove)
    test.report = os.path.join(test.workspace.root, file_name)
    test.workspace.write_profile(f"[windows]\nDevice=Report file,PDF,{test.report}\n")
    test.session = stack.enter_context(XSession(window_manager))
    test.program = Korvel(test.session, test.workspace, env=env)
    stack.callback(test.program.stop)


def run_launcher(launcher, workspace, env):
    """Starts the program through a launcher on a display of its own, opens its data dialog and
    closes it as a user does. Returns the folder the program ran in and its exit status."""
    with XSession() as session:
        program = Korvel(session, workspace, command=[launcher], cwd=workspace.root, env=env)
        try:
            folder = os.readlink(f"/proc/{program.process.pid}/cwd")
            program.open_engine_data()
            program.close_main_window()
            return folder, program.wait_exit()
        finally:
            program.stop()
