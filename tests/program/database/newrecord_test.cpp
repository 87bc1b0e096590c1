// "Insert New Record" and the pending new record: which presses of the dialog are refused
// while an inserted name is not yet saved, and what reaches the list and the file.
#include "casename.h"
#include "mainres.h"
#include "mainwnd.h"
#include "programtest.h"
#include "selectdl.h"
#include "selectdlg.h"
#include "win16test.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Plays presses on the locomotive data dialog and checks what they leave behind: the pending flag,
// the list and its selection, the message boxes and the data file. In the table test StepsOf turns
// each press of a row into steps, RunProgram plays them in order, and a last step looks at the
// dialog while it is still open; the file is read after the program has ended. The remaining tests
// follow an insert more closely: which fields it empties, which names it refuses, where a long
// name is cut and which bytes reach the file.
constexpr char NEW_NAME[] = "New Engine";

// StepsOf gives the steps for each value. Insert types no name, so it relies on the name field
// starting out with the text of NEW_NAME; if the dialog's starting text changes, that constant
// must change with it.
enum class Press {
    Insert,        // "Insert New Record" with field 129 as the dialog starts
    Save,          // "Save Engine Record"
    DeleteOk,      // "Delete Engine Record", confirmed
    DeleteCancel,  // "Delete Engine Record", cancelled at the question
    PickAtlas,     // a click on Atlas in the list
    PickNewName,   // a click on the inserted name
    Reopen,        // Escape, then "&Set data ..."
};

struct Box {
    const char *text;
    const char *caption;
    UINT type;
};

// Texts and captions are compared character by character, so the blank before "Record Saved" and
// the double blanks in "NEW  RECORD" and "ARE  YOU  SURE !" belong to them.
const Box INSERTED = {"Enter data and then SAVE", "INSERT BUTTON", MB_OK | MB_ICONINFORMATION};
const Box REFUSED = {"New Record NOT yet SAVED", "NEW  RECORD", MB_OK | MB_ICONINFORMATION};
const Box SAVED = {" Record Saved", "SAVE BUTTON", MB_OK | MB_ICONINFORMATION};
const Box SURE = {"ARE  YOU  SURE !", "DELETE BUTTON", MB_OKCANCEL | MB_ICONQUESTION};
const Box NOT_SAVED = {"This record has not yet been saved", "GET_REC", MB_OK | MB_ICONINFORMATION};
const Box NOTHING_TO_SAVE = {"No Record Selected", "SAVE BUTTON", MB_OK | MB_ICONINFORMATION};
const Box NOTHING_TO_DELETE = {"No Record Selected", "DELETE BUTTON", MB_OK | MB_ICONINFORMATION};

struct PendingCase {
    const char *name;
    std::vector<Press> presses;
    bool bPending;                  // bNewRecordPending afterwards
    std::vector<Box> boxes;         // every message box, in order
    std::vector<std::string> list;  // the combobox afterwards
    const char *selected;           // its selection, or nullptr for none
    std::vector<std::string> file;  // the names of the data file afterwards, in file order
};

// The list is in alphabetical order and the file is not: Atlas is entry 0 of the list but the
// second record of the file. Code that took a list position for a file position would therefore
// show up in these tests. NEW_NAME comes last in both.
const std::vector<std::string> LIST = {"Atlas", "Bantam"};
const std::vector<std::string> LIST_WITH_NEW = {"Atlas", "Bantam", NEW_NAME};
const std::vector<std::string> FILE_NAMES = {"Bantam", "Atlas"};
const std::vector<std::string> FILE_WITH_NEW = {"Bantam", "Atlas", NEW_NAME};

// While the flag is up, a second insert or a pick is refused and the selection stays on the new
// name. A save, a confirmed delete or reopening the dialog brings the flag down, and so does a
// cancelled delete, although that one keeps the name in the list. Hence the longest row: the
// insert shows INSERTED, the cancelled delete shows SURE and lowers the flag, Atlas is then picked
// without a message, and picking the new name, which has no record on file, shows NOT_SAVED.
const PendingCase PENDING_CASES[] = {
    {"Insert", {Press::Insert}, true, {INSERTED}, LIST_WITH_NEW, NEW_NAME, FILE_NAMES},
    {"InsertAgainRefused",
     {Press::Insert, Press::Insert},
     true,
     {INSERTED, REFUSED},
     LIST_WITH_NEW,
     NEW_NAME,
     FILE_NAMES},
    {"PickRefusedSelectionStays",
     {Press::Insert, Press::PickAtlas},
     true,
     {INSERTED, REFUSED},
     LIST_WITH_NEW,
     NEW_NAME,
     FILE_NAMES},
    {"SaveStoresTheNewRecord",
     {Press::Insert, Press::Save},
     false,
     {INSERTED, SAVED},
     LIST_WITH_NEW,
     NEW_NAME,
     FILE_WITH_NEW},
    {"PickAfterSave",
     {Press::Insert, Press::Save, Press::PickAtlas},
     false,
     {INSERTED, SAVED},
     LIST_WITH_NEW,
     "Atlas",
     FILE_WITH_NEW},
    {"DeleteConfirmedDropsTheName",
     {Press::Insert, Press::DeleteOk},
     false,
     {INSERTED, SURE},
     LIST,
     nullptr,
     FILE_NAMES},
    {"DeleteCancelledKeepsTheName",
     {Press::Insert, Press::DeleteCancel},
     false,
     {INSERTED, SURE},
     LIST_WITH_NEW,
     NEW_NAME,
     FILE_NAMES},
    {"PickOfUnsavedNameAfterCancelledDelete",
     {Press::Insert, Press::DeleteCancel, Press::PickAtlas, Press::PickNewName},
     false,
     {INSERTED, SURE, NOT_SAVED},
     LIST_WITH_NEW,
     NEW_NAME,
     FILE_NAMES},
    {"ReopenedWithoutSaving",
     {Press::Insert, Press::Reopen, Press::PickAtlas},
     false,
     {INSERTED},
     LIST,
     "Atlas",
     FILE_NAMES},
    {"SaveWithNothingSelected", {Press::Save}, false, {NOTHING_TO_SAVE}, LIST, nullptr, FILE_NAMES},
    {"DeleteWithNothingSelected",
     {Press::DeleteOk},
     false,
     {NOTHING_TO_DELETE},
     LIST,
     nullptr,
     FILE_NAMES},
};

// The handler stays set after the delete, so it also answers boxes that come later, such as
// NOT_SAVED. Those have just an OK button and get IDOK; the chosen answer goes to the delete
// question alone, known by its text.
INT16 AnswerDeleteQuestion(const win16test::MessageBoxCall &box, INT16 answer) {
    return box.text == SURE.text ? answer : static_cast<INT16>(IDOK);
}

std::vector<Step> StepsOf(Press press) {
    switch (press) {
        case Press::Insert:
            return {[] { win16test::Click(LocoControl(IDC_INSERT)); }};
        case Press::Save:
            return {[] { win16test::Click(LocoControl(IDC_SAVE)); }};
        case Press::DeleteOk:
        case Press::DeleteCancel: {
            // Captured by value below, because the step runs long after StepsOf has returned.
            const INT16 answer = press == Press::DeleteOk ? IDOK : IDCANCEL;
            return {[answer] {
                // Set when the step runs, not when the list of steps is built; otherwise the last
                // delete of a row would decide the answer for the earlier ones too.
                win16test::SetMessageBoxHandler([answer](const win16test::MessageBoxCall &box) {
                    return AnswerDeleteQuestion(box, answer);
                });
                win16test::Click(LocoControl(IDC_DELETE));
            }};
        }
        case Press::PickAtlas:
            return {[] { ChooseLoco("Atlas"); }};
        case Press::PickNewName:
            return {[] { ChooseLoco(NEW_NAME); }};
        case Press::Reopen:
            // Closing and reopening are separate steps, so the menu item is chosen after the
            // Escape step is over.
            return {[] { win16test::PressKey(VK_ESCAPE); },
                    [] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); }};
    }
    // Reached by no value of Press, since each case above returns; it gives the function a result
    // on every path.
    return {};
}

// Reads the selection from the combobox itself and not from the program's own variables, so it
// shows what the user would see.
std::string SelectedName() {
    const LONG index = SendDlgItemMessage(hDlgLoco, IDC_LOCOLIST, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) {
        return "(none)";
    }
    // CB_GETLBTEXT copies the whole entry without being told the buffer's size, so this must be
    // longer than the longest name; names are kept to 29 characters.
    char name[64] = "";
    SendDlgItemMessage(hDlgLoco, IDC_LOCOLIST, CB_GETLBTEXT, static_cast<WPARAM>(index), name);
    return name;
}

// Names the case in the test's name, not its bytes.
using test_case::PrintTo;

class PendingRecordTest : public ProgramTest, public ::testing::WithParamInterface<PendingCase> {};

TEST_P(PendingRecordTest, PressesFollowThePendingFlag) {
    const PendingCase &expected = GetParam();
    WriteDataFile({MakeLocoRecord("Bantam"), AtlasRecord()});
    std::vector<Step> steps = {[] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); }};
    for (Press press : expected.presses) {
        // The loop keeps the returned vector alive until it ends, so its steps can be moved out.
        for (Step &step : StepsOf(press)) {
            steps.push_back(std::move(step));
        }
    }
    // These checks need the open dialog, so they form the last step and do not wait until
    // RunProgram returns.
    steps.push_back([&expected] {
        ASSERT_TRUE(IsLocoDialogOpen());
        // The flag is compared with exactly 1 or 0, so another nonzero value would fail.
        EXPECT_EQ(bNewRecordPending, expected.bPending ? 1 : 0);
        EXPECT_EQ(LocoListNames(), expected.list);
        EXPECT_EQ(SelectedName(), expected.selected ? expected.selected : "(none)");
    });
    RunProgram(std::move(steps));

    const std::vector<win16test::MessageBoxCall> &boxes = win16test::MessageBoxes();
    // The loop below indexes both lists by the same i and would run past the shorter one if their
    // lengths differed.
    ASSERT_EQ(boxes.size(), expected.boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].text, expected.boxes[i].text) << i;
        EXPECT_EQ(boxes[i].caption, expected.boxes[i].caption) << i;
        EXPECT_EQ(boxes[i].type, expected.boxes[i].type) << i;
    }
    std::vector<std::string> fileNames;
    for (const LocoRecord &record : ReadDataFile()) {
        fileNames.emplace_back(record.szName);
    }
    // The order counts here: a saved new record must stand after the two that were there, and a
    // dropped or unsaved one must leave no trace.
    EXPECT_EQ(fileNames, expected.file);
}

INSTANTIATE_TEST_SUITE_P(Presses, PendingRecordTest, ::testing::ValuesIn(PENDING_CASES),
                         CaseName());

using NewRecordTest = ProgramTest;

TEST_F(NewRecordTest, InsertEmptiesTheDimensionsButKeepsTheComment) {
    WriteDataFile({AtlasRecord()});
    RunProgram({
        [] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); },
        [] { ChooseLoco("Atlas"); },
        [] {
            // Puts text into a spare field, so that the loop below sees it being emptied and not
            // merely empty from the start.
            SetDlgItemText(hDlgLoco, IDC_SPARE113, "x");
            win16test::Click(LocoControl(IDC_INSERT));
        },
        [] {
            // Walks the control numbers one by one, which needs the dimension fields to be
            // numbered without a gap from IDC_GAUGE to IDC_SPARE125.
            for (INT16 id = IDC_GAUGE; id <= IDC_SPARE125; ++id) {
                EXPECT_EQ(LocoFieldText(id), "") << id;
            }
            EXPECT_EQ(LocoFieldText(IDC_COMMENT), "Express passenger, 1931");
            // Counted from 0, the new name stands at 1, after Atlas.
            EXPECT_EQ(nSelectedLoco, 1);
            EXPECT_EQ(win16test::MessageBoxes().back().owner, hDlgLoco);
        },
    });
}

// An insert leaves the dimensions blank, but picking the unsaved name later shows zeros, each with
// its field's own decimals: one for the pressure, three for the tube bore, two for the gauge and
// none for the tubes. The cancelled delete is needed to lower the pending flag, as the picks would
// be refused otherwise. Atlas is picked in between so that its values are on screen and have to
// give way.
TEST_F(NewRecordTest, PickOfUnsavedNameShowsZerosAndAnEmptyComment) {
    WriteDataFile({AtlasRecord()});
    win16test::SetMessageBoxHandler(
        [](const win16test::MessageBoxCall &box) { return AnswerDeleteQuestion(box, IDCANCEL); });
    RunProgram({
        [] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); },
        [] { ChooseLoco("Atlas"); },
        [] { win16test::Click(LocoControl(IDC_INSERT)); },
        [] { win16test::Click(LocoControl(IDC_DELETE)); },
        [] { ChooseLoco("Atlas"); },
        [] { ChooseLoco(NEW_NAME); },
        [] {
            EXPECT_EQ(LocoFieldText(IDC_PRESSURE), "0.0");
            EXPECT_EQ(LocoFieldText(IDC_TUBEBORE), "0.000");
            EXPECT_EQ(LocoFieldText(IDC_GAUGE), "0.00");
            EXPECT_EQ(LocoFieldText(IDC_TUBES), "0");
            EXPECT_EQ(LocoFieldText(IDC_COMMENT), "");
        },
    });
}

// A name that the file would keep as that of a record it holds, or as the deletion mark: the
// insert is refused with the reason, nothing is added to the list, and a Save afterwards goes to
// the locomotive selected before, not to the record of that name.
struct RefusedNameCase {
    const char *title;
    const char *typed;
    const char *text;
};

// The test framework finds this by the type of its argument, so it must stay in the same namespace
// as RefusedNameCase.
void PrintTo(const RefusedNameCase &row, std::ostream *os) {
    *os << row.title;
}

// The 29 characters kept are "Princess Elizabeth Alexandra" and the blank after it. "Princess
// Elizabeth Alexandra Mary" is cut at the same place, so the two names clash although they differ
// as typed.
constexpr char LONG_NAME[] = "Princess Elizabeth Alexandra M";  // 30 characters, filed as 29
constexpr char NAME_TAKEN[] =
    "A record of that name is already in the data file (names are kept to 29 characters)";

constexpr char NO_NAME[] =
    "A new record needs a name: type it into the field under Insert New Record";

// A name of blanks is refused like an empty one.
const RefusedNameCase REFUSED_NAMES[] = {
    {"SameName", "Atlas", NAME_TAKEN},
    {"SameFirst29Characters", "Princess Elizabeth Alexandra Mary", NAME_TAKEN},
    {"DeletionMark", "zzzzzz",
     "zzzzzz is the mark of deleted records and cannot name a locomotive"},
    {"Empty", "", NO_NAME},
    {"BlanksOnly", "   ", NO_NAME},
};

class RefusedNameTest : public ProgramTest,
                        public ::testing::WithParamInterface<RefusedNameCase> {};

TEST_P(RefusedNameTest, InsertIsRefusedWithTheReasonAndTheRecordOnFileIsUntouched) {
    const RefusedNameCase &row = GetParam();
    // Bantam is put last and selected, so the save after the refusal must change record 2 and
    // leave 0 and 1, whose names the first two rows clash with.
    const std::vector<LocoRecord> before = {AtlasRecord(), MakeLocoRecord(LONG_NAME),
                                            MakeLocoRecord("Bantam")};
    WriteDataFile(before);
    // Filled by one step and read by the next; captured by reference, which holds because
    // RunProgram returns before this function does.
    std::vector<std::string> listed;
    RunProgram({
        [] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); },
        [] { ChooseLoco("Bantam"); },
        [&listed, &row] {
            listed = LocoListNames();
            SetDlgItemText(hDlgLoco, IDC_NEWNAME, row.typed);
            win16test::Click(LocoControl(IDC_INSERT));
        },
        [&listed, &row] {
            ASSERT_EQ(win16test::MessageBoxes().size(), 1u);
            ExpectMessageBox(win16test::MessageBoxes()[0], 0, row.text, "INSERT BUTTON",
                             MB_OK | MB_ICONINFORMATION);
            EXPECT_EQ(LocoListNames(), listed);
            EXPECT_EQ(SelectedName(), "Bantam");
            EXPECT_FALSE(bNewRecordPending);
            // The refused insert must leave the selection usable: this save has to reach Bantam,
            // and the file is checked for that below.
            SetDlgItemText(hDlgLoco, IDC_PRESSURE, "180");
            win16test::Click(LocoControl(IDC_SAVE));
        },
    });
    const std::vector<LocoRecord> records = ReadDataFile();
    ASSERT_EQ(records.size(), 3u);
    // Compares whole records, so a change in a field that no test names is noticed as well.
    EXPECT_EQ(std::memcmp(&records[0], &before[0], sizeof before[0]), 0);
    EXPECT_EQ(std::memcmp(&records[1], &before[1], sizeof before[1]), 0);
    EXPECT_EQ(double{records[2].dPressure}, 180.0);
}

// The titles become parts of test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Names, RefusedNameTest, ::testing::ValuesIn(REFUSED_NAMES),
                         [](const ::testing::TestParamInfo<RefusedNameCase> &row) {
                             return std::string(row.param.title);
                         });

TEST_F(NewRecordTest, LongNameStopsAt29CharactersAsItIsTyped) {
    const std::string typed = "Princess Elizabeth Alexandra Mary";  // 33 characters
    // The cut falls right after the blank that follows "Alexandra", so the kept name ends in a
    // blank, and the list and the file must both keep it.
    const std::string kept = typed.substr(0, 29);
    WriteDataFile({AtlasRecord()});
    RunProgram({
        [] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); },
        [&typed] {
            // The name field does not start out empty, and typed characters would be added to what
            // is there.
            SetDlgItemText(hDlgLoco, IDC_NEWNAME, "");
            // Sends the characters as keystrokes, because an edit control's length limit applies
            // to typing and not to text set by SetDlgItemText.
            win16test::TypeText(LocoControl(IDC_NEWNAME), typed.c_str());
        },
        [&kept] {
            EXPECT_EQ(LocoFieldText(IDC_NEWNAME), kept) << "what is seen is what is kept";
            win16test::Click(LocoControl(IDC_INSERT));
        },
        [] {
            SetDlgItemText(hDlgLoco, IDC_TUBEBORE, "2.25");
            win16test::Click(LocoControl(IDC_SAVE));
        },
        [&kept] {
            EXPECT_EQ(LocoListNames(), (std::vector<std::string>{"Atlas", kept}));
            // Moves to another record first, so that choosing the new one has to bring its values
            // back and the 2.250 is not simply left over on screen.
            ChooseLoco("Atlas");
        },
        [&kept] { ChooseLoco(kept); },
        [] { EXPECT_EQ(LocoFieldText(IDC_TUBEBORE), "2.250"); },
        [] { win16test::PressKey(VK_ESCAPE); },
        [] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); },
        [&kept] {
            // The same list after closing and reopening shows that the cut name was stored and not
            // just displayed.
            EXPECT_EQ(LocoListNames(), (std::vector<std::string>{"Atlas", kept}));
        },
    });
    const std::vector<LocoRecord> records = ReadDataFile();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(std::string(records[1].szName), kept);
    EXPECT_EQ(double{records[1].dTubeBore}, 2.25);
    EXPECT_EQ(win16test::MessageBoxes().size(), 2u) << "inserted and saved, nothing else";
}

// A new record is made from what the user typed for it alone: the bytes behind its name's and its
// comment's terminators, and the reserved ones, are zero in the file, whatever the record shown
// before held there.
TEST_F(NewRecordTest, ANewRecordCarriesNothingOfTheRecordShownBefore) {
    // Both texts are longer than the "Ant" and "Tank" that replace them, so leftovers would lie
    // behind the new terminators.
    LocoRecord shown = MakeLocoRecord("Princess Elizabeth Alexandra", "Express passenger, 1931");
    // A nonzero filler, so that reserved bytes carried over to the new record would differ from
    // the zeros expected.
    std::memset(shown.abReserved, 0x5A, sizeof shown.abReserved);
    WriteDataFile({shown});
    RunProgram({
        [] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); },
        [] { ChooseLoco("Princess Elizabeth Alexandra"); },
        [] {
            SetDlgItemText(hDlgLoco, IDC_NEWNAME, "Ant");
            win16test::Click(LocoControl(IDC_INSERT));
        },
        [] {
            SetDlgItemText(hDlgLoco, IDC_COMMENT, "Tank");
            win16test::Click(LocoControl(IDC_SAVE));
        },
    });
    // Reads the file's raw bytes, since a comparison of strings would stop at the terminator and
    // miss what lies behind it.
    std::ifstream file("korvel.dat", std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                           std::istreambuf_iterator<char>()};
    // Two records and nothing else, so the new one starts one record size into the file.
    ASSERT_EQ(bytes.size(), 2 * LOCO_RECORD_SIZE);
    const unsigned char *added = bytes.data() + LOCO_RECORD_SIZE;
    // Uses offsets in LocoRecord as offsets in the file, which is right as long as the struct and
    // the stored record are laid out alike.
    const auto field = [added](size_t offset, size_t size) {
        return std::vector<unsigned char>(added + offset, added + offset + size);
    };
    std::vector<unsigned char> name(sizeof shown.szName, 0);
    std::memcpy(name.data(), "Ant", 3);
    std::vector<unsigned char> comment(sizeof shown.szComment, 0);
    std::memcpy(comment.data(), "Tank", 4);
    EXPECT_EQ(field(offsetof(LocoRecord, szName), sizeof shown.szName), name);
    EXPECT_EQ(field(offsetof(LocoRecord, szComment), sizeof shown.szComment), comment);
    EXPECT_EQ(field(offsetof(LocoRecord, abReserved), sizeof shown.abReserved),
              std::vector<unsigned char>(sizeof shown.abReserved, 0));
    unsigned char shownBytes[LOCO_RECORD_SIZE];
    // Encodes the first record as the file should hold it, to show that adding the second changed
    // none of its bytes.
    EncodeLocoRecord(&shown, shownBytes);
    EXPECT_EQ(std::memcmp(bytes.data(), shownBytes, LOCO_RECORD_SIZE), 0) << "kept as it was";
}

}  // namespace
