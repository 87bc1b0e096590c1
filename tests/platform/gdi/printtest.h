// What the printing tests share: an abort procedure that lets a job go on until a test asks it to
// stop, and a line of text drawn where a report puts one.
#pragma once

#include "win16.h"

#include <gtest/gtest.h>

#include <cstring>

// An earlier report in the place of a job's file: a PDF, which the next report replaces.
inline constexpr char kOldReport[] = "%PDF-1.4 the old report";

// Set by a test to make the abort procedure stop the job at its next call.
inline BOOL stopPrintJob = FALSE;

inline BOOL PRINTTESTABORTPROC(HDC, INT16) {
    return stopPrintJob ? FALSE : TRUE;
}

inline void SetTestAbortProc(HDC hdc) {
    const FARPROC proc = MakeProcInstance(reinterpret_cast<FARPROC>(PRINTTESTABORTPROC), nullptr);
    Escape(hdc, SETABORTPROC, 0, reinterpret_cast<const void *>(proc), nullptr);
}

inline void DrawLine(HDC hdc, int x, int y, const char *text) {
    EXPECT_TRUE(TextOut(hdc, static_cast<INT16>(x), static_cast<INT16>(y), text,
                        static_cast<INT16>(std::strlen(text))));
}
