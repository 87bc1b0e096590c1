// The fixture of the print job's tests: a recording printer named by the profile, an owner
// window, report lines that name themselves, a clock fixed on the 7th of March, and the
// printed items as readable rows.
#pragma once

#include "win16.h"
#include "win16test.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

using Step = std::function<void()>;

// The recording printer's line height: a character of 45 dots and a leading of 5.
constexpr INT16 LINE_HEIGHT = 50;

// Noon of the 7th of March 2026, local time: the fixture's clock.
std::time_t SeventhOfMarch(void);

// A page of the given number of line slots; the height leaves a part of a line over, which
// the job must not count.
win16test::RecordingPrinterSetup PageOfSlots(int slots);

// Writes the profile's "Device" entry; with nullptr the profile has no [windows] section.
void WriteDeviceEntry(const char *device);

// The recorded items as rows: "START_DOC PrntFile text", "TEXT 300,100 line 1", "NEW_FRAME",
// "END_DOC", "ABORT_DOC", "DELETE_DC". A text of no characters draws nothing and gives no row.
std::vector<std::string> PrintedRows();

// Rows of the expected print-out.
std::vector<std::string> StartRows();                              // START_DOC and the header
std::vector<std::string> LineRows(int first, int last, int slot);  // "line k" from that slot
std::string DateRow(int slot);                                     // the date below that slot

// Steps that run while a print job waits in its abort procedure, or once no job runs. The
// queue of idle steps holds one of them at a time, so that a step waiting for its moment keeps
// its place before the steps after it.
void RunInJob(Step step);
void RunAfterJob(Step step);

class PrintJobTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND hWndOwner = 0;

private:
    std::time_t (*pfnClockSaved)(void) = nullptr;
};
