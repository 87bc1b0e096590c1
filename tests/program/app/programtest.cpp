// The program run fixture: a fresh folder per test, the program's globals as at start, and
// helpers that read the data file and act on the locomotive data dialog.
#include "programtest.h"

#include "locofile.h"
#include "mainwnd.h"
#include "resourcemodule.h"
#include "selectdl.h"
#include "win16test.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr char DATA_FILE_NAME[] = "korvel.dat";

}  // namespace

LocoRecord MakeLocoRecord(const char *name, const char *comment) {
    LocoRecord record;
    std::memset(&record, 0, sizeof record);
    std::strncpy(record.szName, name, LOCO_NAME_MAX);
    std::strncpy(record.szComment, comment, LOCO_COMMENT_MAX);
    return record;
}

LocoRecord AtlasRecord() {
    LocoRecord atlas = MakeLocoRecord("Atlas", "Express passenger, 1931");
    atlas.dPressure = 250;
    atlas.dGrateArea = 4131;
    atlas.nTubes = 120;
    atlas.dTubeLength = 180.5;
    atlas.dTubeBore = 1.75;
    atlas.dFlueCount = 28;
    atlas.dFlueBore = 5.125;
    atlas.dPassesPerFlue = 2;
    atlas.dElementOD = 1.375;
    atlas.dFireboxArea = 23040;
    atlas.dGauge = 56.5;
    atlas.nCylinders = 2;
    atlas.dCylinderBore = 19.5;
    atlas.dPistonStroke = 28;
    atlas.dDrivingWheelDia = 80;
    atlas.dChokeDia = 14.25;
    atlas.dNozzleDia = 5.125;
    atlas.dNozzleToChoke = 36;
    atlas.dAdhesiveWeight = 134400;
    return atlas;
}

void ProgramTest::SetUp() {
    ASSERT_TRUE(workFolder.Enter("korvel-test"));

    // A run before this one in the same process leaves its data file open and its handles.
    if (fpLocoFile != nullptr) {
        LocoFileCommand("", 'X', DATA_FILE_NAME, "");
    }
    std::memset(&recCurrent, 0, sizeof recCurrent);
    hWndMain = 0;
    hMenuMain = 0;
    hDlgLoco = 0;
    win16test::ClearMessageBoxes();
    win16test::SetMessageBoxHandler(nullptr);
}

void ProgramTest::TearDown() {
    if (fpLocoFile != nullptr) {
        LocoFileCommand("", 'X', DATA_FILE_NAME, "");
    }
    win16test::SetMessageBoxHandler(nullptr);
    workFolder.Leave();
}

int ProgramTest::RunProgram(std::vector<Step> steps) {
    for (Step &step : steps) {
        win16test::RunWhenIdle(std::move(step));
    }
    win16test::RunWhenIdle([] {
        if (IsWindow(hWndMain)) {
            win16test::CloseWindowByUser(hWndMain);
        }
    });
    return win16test::RunWinMain(&korvelResources, WinMain);
}

void ProgramTest::WriteDataFile(const std::vector<LocoRecord> &records) {
    FILE *fp = std::fopen(DATA_FILE_NAME, "wb");
    ASSERT_NE(fp, nullptr);
    for (const LocoRecord &record : records) {
        unsigned char bytes[LOCO_RECORD_SIZE];
        EncodeLocoRecord(&record, bytes);
        std::fwrite(bytes, 1, LOCO_RECORD_SIZE, fp);
    }
    std::fclose(fp);
}

std::vector<LocoRecord> ProgramTest::ReadDataFile() {
    std::vector<LocoRecord> records;
    FILE *fp = std::fopen(DATA_FILE_NAME, "rb");
    if (fp == nullptr) {
        return records;
    }
    unsigned char bytes[LOCO_RECORD_SIZE];
    while (std::fread(bytes, 1, LOCO_RECORD_SIZE, fp) == LOCO_RECORD_SIZE) {
        LocoRecord record;
        DecodeLocoRecord(bytes, &record);
        records.push_back(record);
    }
    std::fclose(fp);
    return records;
}

bool ProgramTest::DataFileExists() {
    return std::filesystem::exists(DATA_FILE_NAME);
}

HWND LocoControl(INT16 id) {
    return GetDlgItem(hDlgLoco, id);
}

std::string LocoFieldText(INT16 id) {
    return win16test::WindowText(LocoControl(id));
}

std::vector<std::string> LocoListNames() {
    std::vector<std::string> names;
    const LONG count = SendDlgItemMessage(hDlgLoco, IDC_LOCOLIST, CB_GETCOUNT, 0, 0);
    for (LONG i = 0; i < count; ++i) {
        char name[64] = "";
        SendDlgItemMessage(hDlgLoco, IDC_LOCOLIST, CB_GETLBTEXT, static_cast<WPARAM>(i), name);
        names.emplace_back(name);
    }
    return names;
}

INT16 LocoListIndexOf(const std::string &name) {
    const std::vector<std::string> names = LocoListNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<INT16>(i);
        }
    }
    return CB_ERR;
}

void ChooseLoco(const std::string &name) {
    const INT16 index = LocoListIndexOf(name);
    ASSERT_NE(index, CB_ERR) << name << " is not in the list";
    win16test::ChooseComboItem(LocoControl(IDC_LOCOLIST), index);
}

bool IsLocoDialogOpen() {
    return hDlgLoco != 0 && IsWindow(hDlgLoco);
}

void ExpectMessageBox(const win16test::MessageBoxCall &box, HWND owner, const char *text,
                      const char *caption, UINT type) {
    EXPECT_EQ(box.owner, owner) << text;
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.caption, caption) << text;
    EXPECT_EQ(box.type, type) << text;
}

bool IsCommandEnabled(UINT id) {
    return win16test::IsMenuItemEnabled(GetMenu(hWndMain), id);
}

void Retype(HWND control, const char *text) {
    const size_t length = win16test::WindowText(control).size();
    win16test::TypeText(control, "");
    win16test::PressKey(VK_END);
    for (size_t i = 0; i < length; ++i) {
        win16test::PressKey(VK_BACK);
    }
    win16test::TypeText(control, text);
}
