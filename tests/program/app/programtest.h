// A run of the whole program in a fresh working folder, driven by steps that act as a user.
#pragma once

#include "locorecord.h"
#include "scratchfolder.h"
#include "win16.h"
#include "win16test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using Step = std::function<void()>;

// A record with its name, its comment and every number 0.
LocoRecord MakeLocoRecord(const char *name, const char *comment = "");
// A locomotive with every dimension set, each to a different value.
LocoRecord AtlasRecord();

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs WinMain; each step runs when the program next waits for input, and after the last
    // the main window, if still open, is closed as a user closes it. Returns WinMain's result.
    int RunProgram(std::vector<Step> steps);

    void WriteDataFile(const std::vector<LocoRecord> &records);
    std::vector<LocoRecord> ReadDataFile();
    bool DataFileExists();

private:
    ScratchFolder workFolder;
};

// Acting on the locomotive data dialog while it is open.
HWND LocoControl(INT16 id);
std::string LocoFieldText(INT16 id);
std::vector<std::string> LocoListNames();
INT16 LocoListIndexOf(const std::string &name);
void ChooseLoco(const std::string &name);
// True while a modeless locomotive data dialog is open.
bool IsLocoDialogOpen();
// One message box as the program showed it.
void ExpectMessageBox(const win16test::MessageBoxCall &box, HWND owner, const char *text,
                      const char *caption, UINT type);
// The menu command's state in the main window's menu.
bool IsCommandEnabled(UINT id);
// Replaces a field's text as a user does: to its end, back over every character, then types.
void Retype(HWND control, const char *text);
