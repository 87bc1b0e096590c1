// What the layer asks of the test mode: whether it is on, the steps that act as the user when
// the program waits, and the answers to message boxes.
#pragma once

#include "win16.h"

namespace platform {

bool IsTestMode();
// Runs the next idle step; false when none is left.
bool RunIdleStep();
// The program waits with nothing to do: runs the next idle step, or, when none is left, ends
// the test with a report, since no input can come any more.
void RunIdleStepOrStop();
// Records the message box and gives the test's answer.
INT16 AnswerMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
// Counts a beep, which test mode does not sound.
void RecordBeep();

}  // namespace platform
