// What the locomotive data dialog shows when the data file cannot be changed: the reason, never
// " Record Saved", and the list and the fields as they were, so that nothing typed is lost.
#include "faulty_filecalls.h"
#include "locofile.h"
#include "mainres.h"
#include "mainwnd.h"
#include "programtest.h"
#include "selectdl.h"
#include "selectdlg.h"
#include "win16test.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Makes file calls fail while the dialog saves, deletes, inserts or loads a record, then checks
// the message, the list, the fields and the file. A FaultyFileCalls object keeps its rule in force
// while it exists, so a step creates it just before the action that should fail and a later one
// resets it before going on. The table test plays one press per row; the other tests follow an
// unreadable record through later picks, a delete and saves. The file is read again at the end,
// with the fault gone.
enum class Press { Save, Delete, Insert };

struct DialogFaultRow {
    const char *title;
    FaultRule rule;
    // A FailNth rule counts calls, so it must start at the press; started earlier, the reads that
    // open the dialog and load Atlas would use up its count. The read-only rows hold from before
    // the program starts, as a read-only file would.
    bool fromTheStart;  // else from the press on
    Press press;
    const char *text;
    const char *caption;
};

void PrintTo(const DialogFaultRow &row, std::ostream *out) {
    *out << row.title;
}

const std::vector<std::string> LIST = {"Atlas", "Bantam"};

// The delete on a full disk fails at its second write, after the first has gone through, and the
// file must still come out with both records unchanged. EACCES and EROFS are different errors that
// must give the same read-only text.
const DialogFaultRow DIALOG_FAULT_ROWS[] = {
    {"SaveOnAFullDisk", FailNth(Call::Write, 1, ENOSPC), false, Press::Save,
     "The disk is full - record NOT saved", "SAVE BUTTON"},
    {"DeleteOnAFullDisk", FailNth(Call::Write, 2, ENOSPC), false, Press::Delete,
     "The disk is full - record NOT deleted", "DELETE BUTTON"},
    {"SaveWhenTheFileCannotBeRead", FailNth(Call::Read, 1, EIO), false, Press::Save,
     "The data file could not be read - record NOT saved", "SAVE BUTTON"},
    {"SaveInAReadOnlyFile", RefuseOpeningForWriting("korvel.dat", EACCES), true, Press::Save,
     "The data file is read-only - record NOT saved", "SAVE BUTTON"},
    {"DeleteInAReadOnlyFile", RefuseOpeningForWriting("korvel.dat", EROFS), true, Press::Delete,
     "The data file is read-only - record NOT deleted", "DELETE BUTTON"},
    {"InsertInAReadOnlyFile", RefuseOpeningForWriting("korvel.dat", EACCES), true, Press::Insert,
     "The data file is read-only - new record NOT inserted", "INSERT BUTTON"},
};

// Agrees to the delete question, so that the delete goes on to the file calls that are to fail.
// IDOK suits the boxes with a single button as well.
INT16 ConfirmDelete(const win16test::MessageBoxCall &) {
    return IDOK;
}

class DialogFaultTest : public ProgramTest, public ::testing::WithParamInterface<DialogFaultRow> {};

TEST_P(DialogFaultTest, ShowsTheReasonAndKeepsTheListAndTheFields) {
    const DialogFaultRow &row = GetParam();
    WriteDataFile({AtlasRecord(), MakeLocoRecord("Bantam")});
    // Read back through ReadDataFile, so that the comparison at the end has both sides from the
    // same source.
    const std::vector<LocoRecord> before = ReadDataFile();
    // A pointer, because the rule starts at different times from row to row and has to end before
    // the test does.
    std::unique_ptr<FaultyFileCalls> faulty;
    if (row.fromTheStart) {
        faulty = std::make_unique<FaultyFileCalls>(row.rule);
    }
    win16test::SetMessageBoxHandler(ConfirmDelete);
    RunProgram({
        [] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); },
        [] { ChooseLoco("Atlas"); },
        [&] {
            // Differs from the stored 250.0, so the check below can tell kept text from a record
            // loaded again.
            SetDlgItemText(hDlgLoco, IDC_PRESSURE, "180");
            win16test::ClearMessageBoxes();
            if (!row.fromTheStart) {
                faulty = std::make_unique<FaultyFileCalls>(row.rule);
            }
            switch (row.press) {
                case Press::Save:
                    win16test::Click(LocoControl(IDC_SAVE));
                    break;
                case Press::Delete:
                    win16test::Click(LocoControl(IDC_DELETE));
                    break;
                case Press::Insert:
                    win16test::Click(LocoControl(IDC_INSERT));
                    break;
            }
        },
        [&] {
            faulty.reset();
            const std::vector<win16test::MessageBoxCall> &boxes = win16test::MessageBoxes();
            ASSERT_FALSE(boxes.empty());
            // Looks at the last box, because a delete asks its question before it reports the
            // failure.
            ExpectMessageBox(boxes.back(), 0, row.text, row.caption, MB_OK | MB_ICONINFORMATION);
            for (const win16test::MessageBoxCall &box : boxes) {
                EXPECT_NE(box.text, " Record Saved");
            }
            EXPECT_EQ(LocoListNames(), LIST);
            EXPECT_EQ(LocoListIndexOf("Atlas"),
                      SendDlgItemMessage(hDlgLoco, IDC_LOCOLIST, CB_GETCURSEL, 0, 0));
            EXPECT_EQ(LocoFieldText(IDC_PRESSURE), "180") << "what was typed is still there";
            // This field was not typed into, so it shows that Atlas's other values stayed on
            // screen too.
            EXPECT_EQ(LocoFieldText(IDC_TUBEBORE), "1.750");
            EXPECT_FALSE(bNewRecordPending);
        },
    });
    // Needed if the step above did not get as far as its own reset, since reading the file here
    // must not meet the fault; a second reset does nothing.
    faulty.reset();
    const std::vector<LocoRecord> after = ReadDataFile();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(std::memcmp(&after[i], &before[i], sizeof after[i]), 0) << "record " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, DialogFaultTest, ::testing::ValuesIn(DIALOG_FAULT_ROWS),
                         [](const ::testing::TestParamInfo<DialogFaultRow> &row) {
                             return std::string(row.param.title);
                         });

// A record that cannot be read when it is chosen leaves the record shown before on screen,
// its values, what was typed into them and its name in the list, so that a calculation, a
// print or a Save is of that record under its own name; chosen again, the record is read.
TEST_F(ProgramTest, AnUnreadableRecordLeavesTheRecordShownBeforeSelected) {
    LocoRecord bantam = MakeLocoRecord("Bantam", "Branch line");
    // Unlike the 250.0 of Atlas, so the pressure field tells which record is shown.
    bantam.dPressure = 160;
    WriteDataFile({AtlasRecord(), bantam});
    const std::vector<LocoRecord> before = ReadDataFile();
    std::unique_ptr<FaultyFileCalls> faulty;
    RunProgram({
        [] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); },
        [] { ChooseLoco("Atlas"); },
        [&] {
            SetDlgItemText(hDlgLoco, IDC_GAUGE, "57.0");
            win16test::ClearMessageBoxes();
            // Created after Atlas is loaded, so the first read to fail is the one for Bantam.
            faulty = std::make_unique<FaultyFileCalls>(FailNth(Call::Read, 1, EIO));
            ChooseLoco("Bantam");
        },
        [&] {
            faulty.reset();
            const std::vector<win16test::MessageBoxCall> &boxes = win16test::MessageBoxes();
            ASSERT_EQ(boxes.size(), 1u);
            ExpectMessageBox(boxes[0], 0, "The data file could not be read - record NOT loaded",
                             "GET_REC", MB_OK | MB_ICONINFORMATION);
            EXPECT_EQ(LocoFieldText(IDC_GAUGE), "57.0") << "what was typed is still there";
            EXPECT_EQ(LocoFieldText(IDC_PRESSURE), "250.0");
            EXPECT_EQ(LocoFieldText(IDC_COMMENT), "Express passenger, 1931");
            // A combobox has a text and a selected entry, and they can disagree; this checks the
            // text, and the lines below fetch the selected entry by its index.
            EXPECT_EQ(LocoFieldText(IDC_LOCOLIST), "Atlas") << "the list shows the record shown";
            char szChosen[32] = "";
            SendDlgItemMessage(
                hDlgLoco, IDC_LOCOLIST, CB_GETLBTEXT,
                static_cast<WPARAM>(SendDlgItemMessage(hDlgLoco, IDC_LOCOLIST, CB_GETCURSEL, 0, 0)),
                szChosen);
            EXPECT_STREQ(szChosen, "Atlas") << "the name a calculation or a report takes";
            win16test::ClearMessageBoxes();
            // The save is the real proof: had the selection moved to Bantam, the values of Atlas
            // on screen would be stored over Bantam's record.
            win16test::Click(LocoControl(IDC_SAVE));
        },
        [&] {
            const std::vector<win16test::MessageBoxCall> &boxes = win16test::MessageBoxes();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, " Record Saved");
            ChooseLoco("Bantam");
        },
        [] {
            EXPECT_EQ(LocoFieldText(IDC_PRESSURE), "160.0") << "read once the fault has passed";
            EXPECT_EQ(LocoFieldText(IDC_LOCOLIST), "Bantam");
        },
    });
    const std::vector<LocoRecord> after = ReadDataFile();
    ASSERT_EQ(after.size(), 2u);
    // Copied into a plain double because the macro below takes a reference, which cannot bind to a
    // packed field.
    const double dStoredGauge = after[0].dGauge;  // the record is packed
    EXPECT_EQ(dStoredGauge, 57) << "Atlas saved with what was on screen";
    EXPECT_EQ(std::memcmp(&after[1], &before[1], sizeof after[1]), 0) << "Bantam untouched";
}

// After a delete the entries below move up; a record then unreadable when chosen selects none
// of them, so a Save cannot store the empty fields over a record the user did not choose.
TEST_F(ProgramTest, AnUnreadableRecordAfterADeleteSelectsNothing) {
    LocoRecord bantam = MakeLocoRecord("Bantam");
    // A mark to recognise Bantam by: a save of the empty fields over it would lose this value.
    bantam.dPressure = 160;
    // Once Atlas is deleted, Bantam moves from entry 1 to entry 0, the place Atlas had. Going back
    // to the old position after the failed read of Cody would select Bantam.
    WriteDataFile({AtlasRecord(), bantam, MakeLocoRecord("Cody")});
    std::unique_ptr<FaultyFileCalls> faulty;
    win16test::SetMessageBoxHandler(ConfirmDelete);
    RunProgram({
        [] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); },
        [] { ChooseLoco("Atlas"); },
        [] { win16test::Click(LocoControl(IDC_DELETE)); },
        [&] {
            faulty = std::make_unique<FaultyFileCalls>(FailNth(Call::Read, 1, EIO));
            ChooseLoco("Cody");
        },
        [&] {
            faulty.reset();
            // With Atlas gone there is no record shown before to return to, so nothing may be
            // selected.
            EXPECT_EQ(SendDlgItemMessage(hDlgLoco, IDC_LOCOLIST, CB_GETCURSEL, 0, 0), CB_ERR);
            win16test::ClearMessageBoxes();
            win16test::Click(LocoControl(IDC_SAVE));
        },
        [] {
            const std::vector<win16test::MessageBoxCall> &boxes = win16test::MessageBoxes();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, "No Record Selected");
        },
    });
    const std::vector<LocoRecord> after = ReadDataFile();
    // The deleted Atlas is no longer among the records, which leaves Bantam first and Cody second.
    ASSERT_EQ(after.size(), 2u);
    EXPECT_STREQ(after[0].szName, "Bantam");
    const double dStoredPressure = after[0].dPressure;  // the record is packed
    EXPECT_EQ(dStoredPressure, 160);
}

// A record unreadable once, read when chosen again and deleted, gives its name to a new record
// that is saved as any other.
TEST_F(ProgramTest, ANewRecordInThePlaceOfAnUnreadableOneIsSaved) {
    WriteDataFile({AtlasRecord(), MakeLocoRecord("Bantam")});
    std::unique_ptr<FaultyFileCalls> faulty;
    win16test::SetMessageBoxHandler(ConfirmDelete);
    RunProgram({
        [] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); },
        [] { ChooseLoco("Atlas"); },
        [&] {
            faulty = std::make_unique<FaultyFileCalls>(FailNth(Call::Read, 1, EIO));
            ChooseLoco("Bantam");
        },
        [&] {
            faulty.reset();
            // The same entry chosen again must be read anew, although the attempt just before it
            // failed.
            ChooseLoco("Bantam");
        },
        [] { win16test::Click(LocoControl(IDC_DELETE)); },
        [] {
            // The name is free again because its record has been deleted; with Bantam still on
            // file the insert would be refused.
            SetDlgItemText(hDlgLoco, IDC_NEWNAME, "Bantam");
            win16test::Click(LocoControl(IDC_INSERT));
        },
        [] {
            SetDlgItemText(hDlgLoco, IDC_PRESSURE, "120");
            // Drops the boxes of the failed read, the delete and the insert, so that just the
            // answer to the save is counted.
            win16test::ClearMessageBoxes();
            win16test::Click(LocoControl(IDC_SAVE));
        },
        [] {
            const std::vector<win16test::MessageBoxCall> &boxes = win16test::MessageBoxes();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, " Record Saved");
        },
    });
    const std::vector<LocoRecord> after = ReadDataFile();
    ASSERT_EQ(after.size(), 2u);
    // The new record stands second, after Atlas, where the deleted one was, and the pressure of
    // 120 shows that it holds what was typed.
    EXPECT_STREQ(after[1].szName, "Bantam");
    const double dStoredPressure = after[1].dPressure;  // the record is packed
    EXPECT_EQ(dStoredPressure, 120);
}

}  // namespace
