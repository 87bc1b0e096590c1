"""The program under a window manager (openbox), as most users meet it: its windows get title
bars, a dialog moved by its title bar still takes clicks where its controls are, and closing by
the frame's close button closes the dialog, and closes the program with exit status 0."""

import unittest

from korvelrun import ENGINE_DATA, SAVE, Korvel, Workspace
from xsession import XSession, wait_until


class WindowManagerTest(unittest.TestCase):
    def setUp(self):
        self.workspace = Workspace()
        self.addCleanup(self.workspace.remove)
        self.session = XSession(window_manager=True).__enter__()
        self.addCleanup(self.session.close)
        self.program = Korvel(self.session, self.workspace)
        self.addCleanup(self.program.stop)

    def close_button(self, window):
        """The middle of the close button, the last button at the right end of the title bar."""
        x, y, width, _ = self.session.geometry(window)
        _, right, top, _ = self.session.frame_extents(window)
        return x + width + right - top // 2 - 1, y - top // 2

    def test_title_bars_moving_and_closing_by_the_frame(self):
        session, program = self.session, self.program
        _, _, main_top, _ = session.frame_extents(program.main)
        self.assertGreater(main_top, 0, "main window has no title bar")
        dialog = self.program.open_engine_data()
        _, _, top, _ = wait_until(lambda: session.frame_extents(dialog), "the dialog's frame")
        self.assertGreater(top, 0, "dialog has no title bar")

        x, y, width, height = session.geometry(dialog)
        title = (x + width // 2, y - top // 2)
        session.drag_screen(title, (title[0] + 150, title[1] + 100))
        wait_until(lambda: session.geometry(dialog) == (x + 150, y + 100, width, height),
                   "the dialog to follow its title bar")

        # The moved dialog's controls are where they are drawn: the first design is picked and
        # saved unchanged, which rewrites its record with the same bytes.
        sample = self.workspace.read("korvel.dat")
        program.click_control(dialog, ENGINE_DATA, "first design")
        program.click_control(dialog, ENGINE_DATA, SAVE)
        program.answer_message("SAVE BUTTON")
        self.assertEqual(self.workspace.read("korvel.dat"), sample)

        session.click_screen(*self.close_button(dialog))
        session.wait_no_window(ENGINE_DATA.title)
        self.program.open_engine_data()

        session.click_screen(*self.close_button(program.main))
        self.assertEqual(program.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
