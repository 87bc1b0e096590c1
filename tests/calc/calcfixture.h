// What the calculator's tests share: a fresh folder per test with the steam table loaded, data
// files written into it, and korvel-calc run as a process.
#pragma once

#include "locorecord.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// A record with every dimension the calculations need, in the units of the data dialog.
LocoRecord ExampleDesign(const char *name);
// Writes the records, encoded as the data file holds them.
void WriteDesignFile(const std::filesystem::path &path, const std::vector<LocoRecord> &records);

struct CalcRunResult {
    int status = -1;  // the exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Where korvel-calc's standard output goes: a new file, a file that holds a line already and is
// opened to append, or a pipe.
enum class CalcStdout { File, AppendedFile, Pipe };
constexpr CalcStdout CALC_STDOUTS[] = {CalcStdout::File, CalcStdout::AppendedFile,
                                       CalcStdout::Pipe};
const char *CalcStdoutName(CalcStdout to);

// Runs korvel-calc, or the program given, with the given arguments in folder, which also takes
// its output for a moment; out is what it added to its standard output.
CalcRunResult RunKorvelCalc(const std::vector<std::string> &args,
                            const std::filesystem::path &folder,
                            const std::string &program = KORVEL_CALC,
                            CalcStdout to = CalcStdout::File);

class CalcFolderTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string PathOf(const std::string &name) const { return (folder / name).string(); }
    void WriteDesigns(const std::string &name, const std::vector<LocoRecord> &records) {
        WriteDesignFile(folder / name, records);
    }
    void WriteBytes(const std::string &name, const std::string &bytes);

    // Runs korvel-calc in the folder with the given arguments.
    CalcRunResult RunCalc(const std::vector<std::string> &args,
                          CalcStdout to = CalcStdout::File) {
        return RunKorvelCalc(args, folder, KORVEL_CALC, to);
    }

    std::filesystem::path folder;

private:
    ScratchFolder scratch;
};
