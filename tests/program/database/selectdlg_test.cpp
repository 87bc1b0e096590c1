// The locomotive data dialog: opening it, showing a picked locomotive, saving the fields as
// typed, and deleting a record.
#include "selectdlg.h"
#include "casename.h"
#include "locofields.h"
#include "locofile.h"
#include "mainres.h"
#include "mainwnd.h"
#include "programtest.h"
#include "selectdl.h"
#include "win16test.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <utility>
#include <string>
#include <vector>

namespace {

// Goes through the main window's menu, as a user would. It takes no arguments and returns nothing,
// so the function itself can stand as a step in the lists given to RunProgram; the steps after it
// work on hDlgLoco.
void OpenLocoDialog() {
    win16test::ChooseMenuItem(hWndMain, IDM_SETDATA);
}

// The dialog fields that loading a record must leave alone.
// ChoosingShowsTheRecordWithTheDecimalsOfEachField fills them with a marker text before a pick and
// expects to find it afterwards.
const INT16 UNLABELLED_FIELDS[] = {IDC_SPARE111, IDC_SPARE112, IDC_SPARE113, IDC_SPARE124,
                                   IDC_SPARE125};

// Pairs a control with the exact text expected in it. The text matters down to its trailing zeros,
// since the number of decimals belongs to the field: 14.25 is shown as "14.25", but 80 in the
// wheel field as "80.00".
struct ShownField {
    INT16 id;
    const char *text;
};

// AtlasRecord() as the dialog shows it.
const ShownField ATLAS_SHOWN[] = {
    {IDC_PRESSURE, "250.0"},
    {IDC_GRATEAREA, "4131.0"},
    {IDC_TUBES, "120"},
    {IDC_TUBELENGTH, "180.5"},
    {IDC_TUBEBORE, "1.750"},
    {IDC_FLUECOUNT, "28.0"},
    {IDC_FLUEBORE, "5.125"},
    {IDC_PASSESPERFLUE, "2"},
    {IDC_ELEMENTOD, "1.375"},
    {IDC_FIREBOXAREA, "23040.0"},
    {IDC_GAUGE, "56.50"},
    {IDC_CYLINDERS, "2"},
    {IDC_CYLINDERBORE, "19.500"},
    {IDC_PISTONSTROKE, "28.000"},
    {IDC_DRIVINGWHEELDIA, "80.00"},
    {IDC_CHOKEDIA, "14.25"},
    {IDC_NOZZLEDIA, "5.125"},
    {IDC_NOZZLETOCHOKE, "36.00"},
    {IDC_ADHESIVEWEIGHT, "134400.0"},
    {IDC_COMMENT, "Express passenger, 1931"},
};

// Ties a control to the record member that its text must end up in. The getter returns double even
// for the two integer counts, so one loop can compare them all. No two rows type the same number,
// so a value stored in another field's member shows up as a mismatch.
struct SavedField {
    INT16 id;
    const char *typed;
    std::function<double(const LocoRecord &)> stored;
};

// Every field typed with its own value, and where Save puts it.
const SavedField SAVED_FIELDS[] = {
    {IDC_PRESSURE, "225", [](const LocoRecord &r) { return r.dPressure; }},
    {IDC_GRATEAREA, "3600.5", [](const LocoRecord &r) { return r.dGrateArea; }},
    {IDC_TUBES, "143", [](const LocoRecord &r) { return static_cast<double>(r.nTubes); }},
    {IDC_TUBELENGTH, "168.25", [](const LocoRecord &r) { return r.dTubeLength; }},
    {IDC_TUBEBORE, "1.875", [](const LocoRecord &r) { return r.dTubeBore; }},
    {IDC_FLUECOUNT, "24", [](const LocoRecord &r) { return r.dFlueCount; }},
    {IDC_FLUEBORE, "5.25", [](const LocoRecord &r) { return r.dFlueBore; }},
    {IDC_PASSESPERFLUE, "4", [](const LocoRecord &r) { return r.dPassesPerFlue; }},
    {IDC_ELEMENTOD, "1.5", [](const LocoRecord &r) { return r.dElementOD; }},
    {IDC_FIREBOXAREA, "21600", [](const LocoRecord &r) { return r.dFireboxArea; }},
    {IDC_GAUGE, "56.5", [](const LocoRecord &r) { return r.dGauge; }},
    {IDC_CYLINDERS, "3", [](const LocoRecord &r) { return static_cast<double>(r.nCylinders); }},
    {IDC_CYLINDERBORE, "18.5", [](const LocoRecord &r) { return r.dCylinderBore; }},
    {IDC_PISTONSTROKE, "26", [](const LocoRecord &r) { return r.dPistonStroke; }},
    {IDC_DRIVINGWHEELDIA, "74", [](const LocoRecord &r) { return r.dDrivingWheelDia; }},
    {IDC_CHOKEDIA, "13.75", [](const LocoRecord &r) { return r.dChokeDia; }},
    {IDC_NOZZLEDIA, "4.875", [](const LocoRecord &r) { return r.dNozzleDia; }},
    {IDC_NOZZLETOCHOKE, "33", [](const LocoRecord &r) { return r.dNozzleToChoke; }},
    {IDC_ADHESIVEWEIGHT, "112000", [](const LocoRecord &r) { return r.dAdhesiveWeight; }},
};

// One typed text and the number the file must hold after Save. The id must also appear in
// SAVED_FIELDS, because the test looks up there which record member to read. For example, "-2.7"
// in the firetube count gives -2, not -3, while "2.5" in IDC_PASSESPERFLUE stays 2.5, as that
// member is not a count.
struct ConversionCase {
    INT16 id;
    const char *typed;
    double stored;
};

// What Save stores for a typed text: counts are truncated toward zero and held within
// -32768 to 32767.
const ConversionCase CONVERSION_CASES[] = {
    {IDC_TUBES, "37.9", 37},
    {IDC_TUBES, "-2.7", -2},
    {IDC_TUBES, "", 0},
    {IDC_TUBES, "   ", 0},
    {IDC_TUBES, "32767.9", 32767},
    {IDC_TUBES, "99999", 32767},
    {IDC_TUBES, "-99999", -32768},
    {IDC_TUBES, "1e30", 32767},
    {IDC_CYLINDERS, "2.99", 2},
    {IDC_CYLINDERS, "-40000", -32768},
    {IDC_PRESSURE, " 7.5", 7.5},
    {IDC_PRESSURE, "7.5  ", 7.5},
    {IDC_PRESSURE, "-0.5", -0.5},
    {IDC_PASSESPERFLUE, "2.5", 2.5},
};

// One text that Save must turn down, with the whole message expected. The message quotes the text
// as typed, so a change to the typed column needs the same change in the message.
struct RefusedCase {
    INT16 id;
    const char *typed;
    const char *message;
};

// Texts that are not wholly a number: Save names the field by its label and stores nothing.
const RefusedCase REFUSED_CASES[] = {
    {IDC_GAUGE, "18,75", "Gauge: \"18,75\" is not a number - record NOT saved"},
    {IDC_TUBES, "12 tubes", "Number of firetubes: \"12 tubes\" is not a number - record NOT saved"},
    {IDC_CYLINDERS, "many", "Number of cylinders: \"many\" is not a number - record NOT saved"},
    {IDC_PRESSURE, "250psig",
     "Working steam pressure: \"250psig\" is not a number - record NOT saved"},
    {IDC_TUBEBORE, "1.5.2", "I/Dia of firetubes: \"1.5.2\" is not a number - record NOT saved"},
    {IDC_ADHESIVEWEIGHT, "1e400", "Adhesive weight: \"1e400\" is not a number - record NOT saved"},
    {IDC_FIREBOXAREA, "-", "Firebox surface area: \"-\" is not a number - record NOT saved"},
};

// Keeps the order of the file, unlike the dialog's list, which is sorted. Comparing the result
// with an expected list therefore checks both which records exist and where they stand.
std::vector<std::string> FileNames(const std::vector<LocoRecord> &records) {
    std::vector<std::string> names;
    for (const LocoRecord &record : records) {
        names.emplace_back(record.szName);
    }
    return names;
}

// For boxes that the dialog itself raises, which have hDlgLoco as owner. Boxes raised by the data
// file layer have no owner and are checked with ExpectMessageBox and HWND{} instead.
void ExpectInformation(const win16test::MessageBoxCall &box, const char *text,
                       const char *caption) {
    ExpectMessageBox(box, hDlgLoco, text, caption, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

using LocoDialogTest = ProgramTest;

// The check before RunProgram matters: without it a leftover file would let the test pass though
// opening the dialog had created nothing.
TEST_F(LocoDialogTest, OpeningWithoutADataFileCreatesAnEmptyOne) {
    ASSERT_FALSE(DataFileExists());
    RunProgram({
        OpenLocoDialog,
        [this] {
            // A failed ASSERT leaves just this lambda, not the test, so the checks below it in the
            // step are skipped while the code after RunProgram still runs.
            ASSERT_TRUE(IsLocoDialogOpen());
            EXPECT_EQ(win16test::WindowText(hDlgLoco), "ENGINE  DATA");
            EXPECT_TRUE(DataFileExists());
            EXPECT_EQ(std::filesystem::file_size("korvel.dat"), 0u);
            EXPECT_TRUE(LocoListNames().empty());
            EXPECT_EQ(LocoFieldText(IDC_NEWNAME), "New Engine");
        },
    });
    // Creating the missing file is silent: the user is not told about it.
    EXPECT_TRUE(win16test::MessageBoxes().empty());
}

TEST_F(LocoDialogTest, OpeningListsTheNamesSortedWithNothingSelectedAndFieldsEmpty) {
    // Written out of order on purpose: Comet, Atlas, Bantam in the file must come out as Atlas,
    // Bantam, Comet in the list.
    WriteDataFile({MakeLocoRecord("Comet"), AtlasRecord(), MakeLocoRecord("Bantam")});
    RunProgram({
        OpenLocoDialog,
        [] {
            ASSERT_TRUE(IsLocoDialogOpen());
            EXPECT_EQ(LocoListNames(), (std::vector<std::string>{"Atlas", "Bantam", "Comet"}));
            EXPECT_EQ(SendDlgItemMessage(hDlgLoco, IDC_LOCOLIST, CB_GETCURSEL, 0, 0), CB_ERR);
            for (const ShownField &field : ATLAS_SHOWN) {
                // The texts of ATLAS_SHOWN are not used here, just its ids, as a list of the
                // fields that must be blank until a record is chosen. The streamed id tells which
                // control failed.
                EXPECT_EQ(LocoFieldText(field.id), "") << field.id;
            }
            EXPECT_EQ(GetFocus(), LocoControl(IDC_GAUGE));
            EXPECT_FALSE(bNewRecordPending);
        },
    });
}

TEST_F(LocoDialogTest, ChoosingShowsTheRecordWithTheDecimalsOfEachField) {
    // File order and list order differ here: Atlas is second in the file but first in the sorted
    // list.
    WriteDataFile({MakeLocoRecord("Bantam", "Shunter"), AtlasRecord()});
    RunProgram({
        OpenLocoDialog,
        [] {
            for (INT16 id : UNLABELLED_FIELDS) {
                SetDlgItemText(hDlgLoco, id, "untouched");
            }
            // The name box is for inserting, so a pick must not overwrite what was typed there.
            SetDlgItemText(hDlgLoco, IDC_NEWNAME, "Comet");
            ChooseLoco("Atlas");
        },
        [] {
            for (const ShownField &field : ATLAS_SHOWN) {
                EXPECT_EQ(LocoFieldText(field.id), field.text) << field.id;
            }
            for (INT16 id : UNLABELLED_FIELDS) {
                EXPECT_EQ(LocoFieldText(id), "untouched") << id;
            }
            EXPECT_EQ(LocoFieldText(IDC_NEWNAME), "Comet");
            // nSelectedLoco is the position in the sorted list, not in the file: Atlas gives 0
            // although its record is number 1 in the file, and Bantam below gives 1 although it is
            // number 0.
            EXPECT_EQ(nSelectedLoco, 0);
            ChooseLoco("Bantam");
        },
        [] {
            // Unset numbers are shown as zeros with the decimals of their field, not as blanks.
            // These checks also prove that the texts of Atlas were replaced, for instance "250.0"
            // by "0.0".
            EXPECT_EQ(LocoFieldText(IDC_PRESSURE), "0.0");
            EXPECT_EQ(LocoFieldText(IDC_TUBEBORE), "0.000");
            EXPECT_EQ(LocoFieldText(IDC_GAUGE), "0.00");
            EXPECT_EQ(LocoFieldText(IDC_CYLINDERS), "0");
            EXPECT_EQ(LocoFieldText(IDC_COMMENT), "Shunter");
            EXPECT_EQ(nSelectedLoco, 1);
        },
    });
    EXPECT_TRUE(win16test::MessageBoxes().empty());
}

TEST_F(LocoDialogTest, SavePutsEveryFieldIntoItsPlaceOfTheRecord) {
    // Atlas is put second so that a save written to the start of the file, or to the list position
    // 0, would be caught: it would overwrite Bantam.
    WriteDataFile({MakeLocoRecord("Bantam"), AtlasRecord()});
    RunProgram({
        OpenLocoDialog,
        [] { ChooseLoco("Atlas"); },
        [] {
            for (const SavedField &field : SAVED_FIELDS) {
                SetDlgItemText(hDlgLoco, field.id, field.typed);
            }
            SetDlgItemText(hDlgLoco, IDC_COMMENT, "Rebuilt 1947");
            win16test::Click(LocoControl(IDC_SAVE));
        },
        [] {
            ASSERT_EQ(win16test::MessageBoxes().size(), 1u);
            ExpectInformation(win16test::MessageBoxes()[0], " Record Saved", "SAVE BUTTON");
        },
    });
    const std::vector<LocoRecord> records = ReadDataFile();
    ASSERT_EQ(FileNames(records), (std::vector<std::string>{"Bantam", "Atlas"}))
        << "rewritten in place";
    for (const SavedField &field : SAVED_FIELDS) {
        // Exact comparison works because the typed numbers, such as 168.25 and 4.875, are sums of
        // powers of two and so have no rounding error as doubles.
        EXPECT_EQ(field.stored(records[1]), std::stod(field.typed)) << field.id;
    }
    EXPECT_STREQ(records[1].szComment, "Rebuilt 1947");
}

// Builds three steps for each row: type the text, check it and press Save, then read the file. The
// rows share one dialog session and one record, so each Save starts from what the rows before it
// stored.
TEST_F(LocoDialogTest, SaveStoresTheNumberThatEachTypedTextReadsAs) {
    WriteDataFile({AtlasRecord()});
    std::vector<Step> steps = {OpenLocoDialog, [] { ChooseLoco("Atlas"); }};
    for (const ConversionCase &row : CONVERSION_CASES) {
        steps.push_back([row] {
            // Emptying the field first makes the typed characters the whole text; otherwise they
            // would be added to what the last row left there.
            SetDlgItemText(hDlgLoco, row.id, "");
            win16test::TypeText(LocoControl(row.id), row.typed);
        });
        steps.push_back([row] {
            // Checks the text before saving, so that a keystroke the field did not take is
            // reported here and not as a wrong conversion.
            EXPECT_EQ(LocoFieldText(row.id), row.typed);
            win16test::Click(LocoControl(IDC_SAVE));
        });
        steps.push_back([this, row] {
            const std::vector<LocoRecord> records = ReadDataFile();
            ASSERT_EQ(records.size(), 1u);
            // Stays 0 when no entry of SAVED_FIELDS has the row's id, so a new row for a control
            // missing from that table would be compared with 0 and not with the file.
            double stored = 0;
            for (const SavedField &field : SAVED_FIELDS) {
                if (field.id == row.id) {
                    stored = field.stored(records[0]);
                }
            }
            EXPECT_EQ(stored, row.stored) << row.id << " typed \"" << row.typed << '"';
        });
    }
    RunProgram(std::move(steps));
}

// A record whose values have more decimals than their fields show.
LocoRecord FineRecord() {
    LocoRecord fine = MakeLocoRecord("Fine", "Measured");
    fine.dPressure = 225.25;
    fine.dGrateArea = 4032.125;
    fine.nTubes = 151;
    // Halfway between two texts of its one-decimal field: it is shown as "215.8", and reading that
    // back would give 215.8 instead of 215.75. Several rows of KEPT_DIGITS_CASES depend on this
    // value.
    fine.dTubeLength = 215.75;
    fine.dTubeBore = 1.8125;
    fine.dFlueCount = 21.25;
    fine.dFlueBore = 5.1875;
    // Its field shows no decimals, so a Save that read the text back would lose the half.
    fine.dPassesPerFlue = 2.5;
    fine.dElementOD = 1.3125;
    fine.dFireboxArea = 23040.4;
    fine.dGauge = 56.504;
    fine.nCylinders = 3;
    fine.dCylinderBore = 18.5625;
    fine.dPistonStroke = 28.0625;
    fine.dDrivingWheelDia = 72.125;
    fine.dChokeDia = 15.125;
    fine.dNozzleDia = 5.0625;
    fine.dNozzleToChoke = 40.375;
    fine.dAdhesiveWeight = 134400.25;
    return fine;
}

// The expected record is FineRecord() with the values of `stored` laid over it. A field missing
// from `stored` must therefore come back with its full digits, and an empty list, as in
// NothingChanged, means that Save alters no number.
struct KeptDigitsCase {
    const char *name;
    std::vector<std::pair<INT16, const char *>> typed;  // over the shown texts, then Save
    // Presses of Save, one step each. A second press catches a Save that afterwards treats the
    // shown, rounded texts as the stored values.
    int saves;
    std::vector<std::pair<INT16, double>> stored;  // the fields not FineRecord()'s after it
};

// A Save stores the number of a field whose text the user changed, and for every other field
// the value as it was stored, not the one its shown text rounds it to.
const KeptDigitsCase KEPT_DIGITS_CASES[] = {
    {"AnotherFieldChanged", {{IDC_PRESSURE, "230"}}, 1, {{IDC_PRESSURE, 230}}},
    {"NothingChanged", {}, 1, {}},
    {"ShownTextTypedAgain", {{IDC_TUBELENGTH, "215.8"}}, 1, {}},
    {"FieldRetypedWithOtherDigits", {{IDC_TUBELENGTH, "215.80"}}, 1, {{IDC_TUBELENGTH, 215.8}}},
    {"FieldEmptied", {{IDC_GAUGE, ""}}, 1, {{IDC_GAUGE, 0}}},
    {"SavedTwice", {{IDC_PRESSURE, "230"}}, 2, {{IDC_PRESSURE, 230}}},
};

using test_case::PrintTo;

// The using-declaration above puts test_case::PrintTo into the namespace of KeptDigitsCase, where
// googletest's argument-dependent lookup can find it when it prints a parameter.
class KeptDigitsTest : public ProgramTest, public testing::WithParamInterface<KeptDigitsCase> {};

// What counts as changed is the text, not the number. Typing "215.8" over a shown "215.8" keeps
// the stored 215.75, whereas "215.80" differs from the shown text and so stores 215.8.
TEST_P(KeptDigitsTest, SaveKeepsTheStoredValueOfEveryFieldLeftAsShown) {
    const KeptDigitsCase &row = GetParam();
    WriteDataFile({FineRecord()});
    std::vector<Step> steps = {OpenLocoDialog, [] { ChooseLoco("Fine"); }};
    steps.push_back([&row] {
        // A precondition of the cases: if the field showed anything else, typing "215.8" would no
        // longer be retyping the shown text.
        ASSERT_EQ(LocoFieldText(IDC_TUBELENGTH), "215.8");
        for (const auto &[id, text] : row.typed) {
            SetDlgItemText(hDlgLoco, id, "");
            win16test::TypeText(LocoControl(id), text);
        }
    });
    for (int save = 0; save < row.saves; ++save) {
        steps.push_back([] { win16test::Click(LocoControl(IDC_SAVE)); });
    }
    RunProgram(std::move(steps));

    const std::vector<LocoRecord> records = ReadDataFile();
    ASSERT_EQ(records.size(), 1u);
    const LocoRecord fine = FineRecord();
    // Walks the program's own field table instead of a list in this file, so a number field added
    // to LOCO_FIELDS is checked as well, provided LocoFieldControl knows its control.
    for (const LocoField &field : LOCO_FIELDS) {
        const INT16 control = LocoFieldControl(field.key);
        double expected = GetRecordValue(fine, field);
        for (const auto &[id, value] : row.stored) {
            if (id == control) {
                expected = value;
            }
        }
        EXPECT_EQ(GetRecordValue(records[0], field), expected) << "control " << control;
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, KeptDigitsTest, testing::ValuesIn(KEPT_DIGITS_CASES), CaseName());

// The rule that an unchanged text keeps the stored value must not reach over to a new record.
// "215.8" is the very text shown for Fine, yet Copy has no earlier value that it could stand for.
TEST_F(LocoDialogTest, SaveReadsEveryFieldOfAnInsertedRecordAfterAPick) {
    WriteDataFile({FineRecord()});
    RunProgram({
        OpenLocoDialog,
        [] { ChooseLoco("Fine"); },
        [] {
            SetDlgItemText(hDlgLoco, IDC_NEWNAME, "Copy");
            win16test::Click(LocoControl(IDC_INSERT));
        },
        [] {
            // The texts of the record shown before, typed into the new one, are what it holds.
            SetDlgItemText(hDlgLoco, IDC_TUBELENGTH, "215.8");
            win16test::Click(LocoControl(IDC_SAVE));
        },
    });
    const std::vector<LocoRecord> records = ReadDataFile();
    ASSERT_EQ(FileNames(records), (std::vector<std::string>{"Fine", "Copy"}));
    // 215.75 here would mean that Fine's stored value had been carried over. The braces make a
    // copy of the member, and it is the copy that EXPECT_EQ binds its reference to.
    EXPECT_EQ(double{records[1].dTubeLength}, 215.8);
    // Fine's pressure of 225.25 must not leak into the new record, whose pressure was not typed.
    EXPECT_EQ(double{records[1].dPressure}, 0.0);
}

TEST_F(LocoDialogTest, SaveRefusesAFieldThatIsNotWhollyANumberAndNamesIt) {
    WriteDataFile({AtlasRecord()});
    std::vector<Step> steps = {OpenLocoDialog, [] { ChooseLoco("Atlas"); }};
    for (const RefusedCase &row : REFUSED_CASES) {
        steps.push_back([row] {
            // The boxes are gathered over the whole run, so each row starts from none and can then
            // expect exactly one.
            win16test::ClearMessageBoxes();
            // A valid change next to the bad one. The file holds 28 for this field, so a Save that
            // stored the good fields before meeting the bad one would leave 30 there.
            SetDlgItemText(hDlgLoco, IDC_PISTONSTROKE, "30");
            SetDlgItemText(hDlgLoco, row.id, "");
            win16test::TypeText(LocoControl(row.id), row.typed);
            win16test::Click(LocoControl(IDC_SAVE));
        });
        steps.push_back([this, row] {
            ASSERT_EQ(win16test::MessageBoxes().size(), 1u);
            ExpectInformation(win16test::MessageBoxes()[0], row.message, "SAVE BUTTON");
            EXPECT_EQ(GetFocus(), LocoControl(row.id)) << "the field is there to be put right";
            EXPECT_EQ(LocoFieldText(row.id), row.typed);
            EXPECT_EQ(double{ReadDataFile()[0].dPistonStroke}, 28.0) << "nothing was saved";
            // Puts a valid number back before the next row. If "18,75" stayed in the gauge field,
            // the Save of the next row would have two bad fields and might name the gauge instead
            // of the firetubes.
            SetDlgItemText(hDlgLoco, row.id, "1");
        });
    }
    RunProgram(std::move(steps));
}

// The limits hold while typing: of 40 digits the field keeps 31, and of 70 comment characters it
// keeps 63. The Save then has to store just what is on screen.
TEST_F(LocoDialogTest, FieldsTakeNoMoreThanIsKept) {
    WriteDataFile({AtlasRecord()});
    const std::string digits(40, '7');
    const std::string comment(70, 'c');
    RunProgram({
        OpenLocoDialog,
        [] { ChooseLoco("Atlas"); },
        [&digits, &comment] {
            SetDlgItemText(hDlgLoco, IDC_ADHESIVEWEIGHT, "");
            win16test::TypeText(LocoControl(IDC_ADHESIVEWEIGHT), digits.c_str());
            SetDlgItemText(hDlgLoco, IDC_COMMENT, "");
            win16test::TypeText(LocoControl(IDC_COMMENT), comment.c_str());
        },
        [&digits, &comment] {
            EXPECT_EQ(LocoFieldText(IDC_ADHESIVEWEIGHT), digits.substr(0, 31));
            EXPECT_EQ(LocoFieldText(IDC_COMMENT), comment.substr(0, 63));
            win16test::Click(LocoControl(IDC_SAVE));
        },
    });
    const LocoRecord saved = ReadDataFile()[0];
    EXPECT_EQ(double{saved.dAdhesiveWeight}, std::stod(digits.substr(0, 31)));
    EXPECT_EQ(std::string(saved.szComment), comment.substr(0, 63));
}

// SetDlgItemText is not held to the limit that an edit control puts on typing, so all 70
// characters can reach the field. It is then up to Save to cut the comment to 63 for the record.
TEST_F(LocoDialogTest, CommentIsSavedUpTo63Characters) {
    WriteDataFile({AtlasRecord()});
    const std::string comment(70, 'c');
    RunProgram({
        OpenLocoDialog,
        [] { ChooseLoco("Atlas"); },
        [&comment] {
            SetDlgItemText(hDlgLoco, IDC_COMMENT, comment.c_str());
            win16test::Click(LocoControl(IDC_SAVE));
        },
    });
    EXPECT_EQ(std::string(ReadDataFile()[0].szComment), comment.substr(0, 63));
}

TEST_F(LocoDialogTest, SaveAndDeleteWithNothingSelectedOnlySaySo) {
    WriteDataFile({AtlasRecord()});
    RunProgram({
        OpenLocoDialog,
        [] { win16test::Click(LocoControl(IDC_SAVE)); },
        [] { win16test::Click(LocoControl(IDC_DELETE)); },
        [] {
            ASSERT_EQ(win16test::MessageBoxes().size(), 2u);
            ExpectInformation(win16test::MessageBoxes()[0], "No Record Selected", "SAVE BUTTON");
            ExpectInformation(win16test::MessageBoxes()[1], "No Record Selected", "DELETE BUTTON");
            EXPECT_EQ(nSelectedLoco, CB_ERR);
        },
    });
    EXPECT_EQ(ReadDataFile().size(), 1u);
    // temp.dat appears when a record is deleted, so its absence shows that Delete stopped before
    // touching the files.
    EXPECT_FALSE(std::filesystem::exists("temp.dat"));
}

// No message box handler is set, so the test relies on the default reply to the question letting
// the deletion go ahead; DeleteCancelledChangesNothing sets its own handler to answer Cancel.
TEST_F(LocoDialogTest, DeleteConfirmedRemovesTheRecordFromFileAndListAndClearsTheFields) {
    WriteDataFile({MakeLocoRecord("Bantam"), AtlasRecord(), MakeLocoRecord("Comet")});
    RunProgram({
        OpenLocoDialog,
        [] {
            // A pick does not touch the unlabelled fields, so this text is still there when Delete
            // is pressed and has to be removed by the clearing that follows.
            SetDlgItemText(hDlgLoco, IDC_SPARE124, "x");
            ChooseLoco("Atlas");
        },
        [] { win16test::Click(LocoControl(IDC_DELETE)); },
        [] {
            ASSERT_EQ(win16test::MessageBoxes().size(), 1u);
            ExpectMessageBox(win16test::MessageBoxes()[0], hDlgLoco, "ARE  YOU  SURE !",
                             "DELETE BUTTON", MB_OKCANCEL | MB_ICONQUESTION);

            EXPECT_EQ(LocoListNames(), (std::vector<std::string>{"Bantam", "Comet"}));
            EXPECT_EQ(SendDlgItemMessage(hDlgLoco, IDC_LOCOLIST, CB_GETCURSEL, 0, 0), CB_ERR);
            // Counts through the control ids, so it depends on the numbering from IDC_GAUGE up to
            // IDC_SPARE125. A field whose id lies outside that range needs its own check, as the
            // comment field has below.
            for (INT16 id = IDC_GAUGE; id <= IDC_SPARE125; ++id) {
                EXPECT_EQ(LocoFieldText(id), "") << id;
            }
            EXPECT_EQ(LocoFieldText(IDC_COMMENT), "");
            EXPECT_EQ(LocoFieldText(IDC_NEWNAME), "New Engine");
            EXPECT_TRUE(IsCommandEnabled(IDM_BOILER)) << "deleting leaves the menu alone";
        },
    });
    EXPECT_EQ(FileNames(ReadDataFile()), (std::vector<std::string>{"Bantam", "Comet"}));
    // Three records, not two: temp.dat is left behind with the size that the data file had before
    // the deletion.
    EXPECT_EQ(std::filesystem::file_size("temp.dat"), 3 * LOCO_RECORD_SIZE);
}

TEST_F(LocoDialogTest, DeleteCancelledChangesNothing) {
    WriteDataFile({MakeLocoRecord("Bantam"), AtlasRecord()});
    // Answers Cancel to whatever box comes up, and must be set before RunProgram so that it is in
    // place when Delete asks.
    win16test::SetMessageBoxHandler([](const win16test::MessageBoxCall &) { return IDCANCEL; });
    RunProgram({
        OpenLocoDialog,
        [] { ChooseLoco("Atlas"); },
        [] { win16test::Click(LocoControl(IDC_DELETE)); },
        [] {
            EXPECT_EQ(LocoListNames(), (std::vector<std::string>{"Atlas", "Bantam"}));
            EXPECT_EQ(LocoFieldText(IDC_PRESSURE), "250.0");
            EXPECT_EQ(LocoFieldText(IDC_COMMENT), "Express passenger, 1931");
        },
    });
    EXPECT_EQ(FileNames(ReadDataFile()), (std::vector<std::string>{"Bantam", "Atlas"}));
    EXPECT_FALSE(std::filesystem::exists("temp.dat"));
}

// In a Windows dialog Enter normally acts as the default button or as IDOK. Here it must neither
// close the dialog nor set off one of its buttons, which would show as a message box.
TEST_F(LocoDialogTest, EnterInAFieldDoesNothing) {
    WriteDataFile({AtlasRecord()});
    RunProgram({
        OpenLocoDialog,
        [] { ChooseLoco("Atlas"); },
        [] {
            SetFocus(LocoControl(IDC_PRESSURE));
            win16test::PressKey(VK_RETURN);
        },
        [] {
            EXPECT_TRUE(IsLocoDialogOpen());
            EXPECT_EQ(LocoFieldText(IDC_PRESSURE), "250.0");
            EXPECT_TRUE(win16test::MessageBoxes().empty());
        },
    });
    EXPECT_EQ(double{ReadDataFile()[0].dPressure}, 250.0);
}

TEST_F(LocoDialogTest, SaveRefusedByAFullFileIsNotReportedAsSaved) {
    std::vector<LocoRecord> full;
    // Fills the file to its limit with distinct names, "Design 0" to "Design 199", so that the
    // insert is turned down for lack of room and not for a name already taken.
    for (int i = 0; i < MAX_LOCOS; ++i) {
        full.push_back(MakeLocoRecord(("Design " + std::to_string(i)).c_str()));
    }
    WriteDataFile(full);
    RunProgram({
        OpenLocoDialog,
        [] {
            SetDlgItemText(hDlgLoco, IDC_NEWNAME, "Tidwick");
            win16test::Click(LocoControl(IDC_INSERT));
        },
        [] { win16test::Click(LocoControl(IDC_SAVE)); },
        [] {
            // Exactly two boxes: the hint from Insert and the refusal from Save. A third one would
            // be the false " Record Saved" that this test guards against.
            ASSERT_EQ(win16test::MessageBoxes().size(), 2u);
            ExpectInformation(win16test::MessageBoxes()[0], "Enter data and then SAVE",
                              "INSERT BUTTON");
            EXPECT_EQ(win16test::MessageBoxes()[1].text,
                      "Database full (200 records) - new record NOT saved");
        },
    });
    EXPECT_EQ(ReadDataFile().size(), static_cast<size_t>(MAX_LOCOS));
}

// Another program replaces the data file while a record is shown. Save of that record then
// refuses to undo the other's change, keeps what was typed on screen and stores it when pressed
// again; Delete refuses too and shows the record as it now is; a pick of a record that is gone
// says so and takes it out of the list.
namespace {

// Lays the encoded records end to end, so that comparing two results covers the number of records,
// their order and every encoded byte. An empty list gives an empty vector. Record i starts at i *
// LOCO_RECORD_SIZE, so the third one of a file starts after two whole records.
std::vector<unsigned char> RecordBytesOf(const std::vector<LocoRecord> &records) {
    std::vector<unsigned char> bytes(records.size() * LOCO_RECORD_SIZE);
    for (size_t i = 0; i < records.size(); ++i) {
        EncodeLocoRecord(&records[i], bytes.data() + i * LOCO_RECORD_SIZE);
    }
    return bytes;
}

// Atlas as the other program left it: the pressure goes from 250 to 300 and the rest is untouched,
// so one differing number must be enough for the change to be noticed.
LocoRecord AtlasAt300() {
    LocoRecord atlas = AtlasRecord();
    atlas.dPressure = 300;
    return atlas;
}

// Takes the record by value, so the caller's own stays as it was.
LocoRecord WithGauge(LocoRecord record, double gauge) {
    record.dGauge = gauge;
    return record;
}

// What the user shows before the other program moves its file in, and does after.
enum class Shown { Atlas, InsertedTidwick };
// Picks the button, the caption and the number of boxes to expect in the test below.
enum class Then { Save, Delete };

// `title` becomes part of the test's name, so it must be unique and made of letters and digits.
// `message` is the refusal of the first press, and `again` is the whole file after the second.
struct ReplacedRecordCase {
    const char *title;
    Shown shown;
    std::vector<LocoRecord> movedIn;  // the file the other program moves in
    Then then;
    const char *message;
    const char *pressureShown;  // afterwards: the typed values after a Save, the file's after
    const char *gaugeShown;     // a Delete
    std::vector<LocoRecord> again;  // the file after the same button is pressed again
};

// Lies in the same namespace as the type, so that googletest finds it by argument-dependent lookup
// and prints the title instead of raw bytes.
void PrintTo(const ReplacedRecordCase &row, std::ostream *out) {
    *out << row.title;
}

// Both arguments are doubles, so the compiler does not notice a swap: pressure comes first, then
// gauge.
LocoRecord Tidwick(double pressure, double gauge) {
    LocoRecord tidwick = MakeLocoRecord("Tidwick");
    tidwick.dPressure = pressure;
    tidwick.dGauge = gauge;
    return tidwick;
}

// In the first case the file moved in has pressure 300, while the screen has 250.0 and a typed
// gauge of 60. The first Save is refused and both texts stay; the second writes 250 and 60 over
// the 300. When Delete is refused instead, the typed 60 gives way to the file's "56.50" and the
// pressure becomes "300.0", and the second Delete removes the record, leaving Bantam. For an
// inserted Tidwick the pressure was never typed, so the second Save stores 0 over the other
// program's 300.
const ReplacedRecordCase REPLACED_RECORD_CASES[] = {
    {"SaveOfAChangedRecord", Shown::Atlas, {MakeLocoRecord("Bantam"), AtlasAt300()}, Then::Save,
     "This record was changed by another program after it was shown - record NOT saved; Save "
     "again to save your values over it",
     "250.0", "60", {MakeLocoRecord("Bantam"), WithGauge(AtlasRecord(), 60)}},
    {"SaveOfADeletedRecord", Shown::Atlas, {MakeLocoRecord("Bantam")}, Then::Save,
     "This record was deleted by another program after it was shown - record NOT saved; Save "
     "again to save it anew",
     "250.0", "60", {MakeLocoRecord("Bantam"), WithGauge(AtlasRecord(), 60)}},
    {"SaveOfANameInsertedByBoth", Shown::InsertedTidwick,
     {MakeLocoRecord("Bantam"), AtlasRecord(), Tidwick(300, 0)}, Then::Save,
     "A record of this name was saved by another program after the name was inserted - new "
     "record NOT saved; Save again to save your values over it",
     "", "60", {MakeLocoRecord("Bantam"), AtlasRecord(), Tidwick(0, 60)}},
    {"DeleteOfAChangedRecord", Shown::Atlas, {MakeLocoRecord("Bantam"), AtlasAt300()},
     Then::Delete,
     "This record was changed by another program after it was shown - record NOT deleted; it is "
     "shown as it is now",
     "300.0", "56.50", {MakeLocoRecord("Bantam")}},
    {"DeleteOfANameInsertedByBoth", Shown::InsertedTidwick,
     {MakeLocoRecord("Bantam"), AtlasRecord(), Tidwick(300, 0)}, Then::Delete,
     "A record of this name was saved by another program after the name was inserted - new "
     "record NOT deleted; it is shown as it is now",
     "300.0", "0.00", {MakeLocoRecord("Bantam"), AtlasRecord()}},
};

}  // namespace

class LocoDialogReplacedFile : public ProgramTest,
                               public testing::WithParamInterface<ReplacedRecordCase> {};

// Presses the same button twice. The first press must meet the foreign change and be refused; the
// second, now that the user has been told, must go through.
TEST_P(LocoDialogReplacedFile, ChangeOfTheShownRecordIsRefusedAndWhatWasTypedIsKept) {
    const ReplacedRecordCase &row = GetParam();
    WriteDataFile({MakeLocoRecord("Bantam"), AtlasRecord()});
    const INT16 button = row.then == Then::Save ? IDC_SAVE : IDC_DELETE;
    const char *name = row.shown == Shown::Atlas ? "Atlas" : "Tidwick";
    RunProgram({
        OpenLocoDialog,
        [&row] {
            if (row.shown == Shown::Atlas) {
                ChooseLoco("Atlas");
            } else {
                SetDlgItemText(hDlgLoco, IDC_NEWNAME, "Tidwick");
                win16test::Click(LocoControl(IDC_INSERT));
            }
        },
        [this, &row, button] {
            // The old file is moved aside first, so the one written next is a new file under the
            // same name, which is what a program that replaces the file leaves behind.
            std::filesystem::rename("korvel.dat", "korvel.old");
            WriteDataFile(row.movedIn);
            // Typed after the swap and before the button, so the screen holds a value that is in
            // neither file. It shows whether a refusal kept the typed texts or reloaded them.
            SetDlgItemText(hDlgLoco, IDC_GAUGE, "60");
            // Insert raises a box of its own, which would otherwise upset the count in the next
            // step.
            win16test::ClearMessageBoxes();
            win16test::Click(LocoControl(button));
        },
        [&row, button, name] {
            // Delete asks before it looks at the record, so its refusal is the second box, at
            // index 1 of two. Save does not ask, so its refusal is at index 0 of one.
            const size_t asked = row.then == Then::Delete ? 1 : 0;  // ARE  YOU  SURE !
            ASSERT_EQ(win16test::MessageBoxes().size(), asked + 1);
            // The data file layer's boxes have no owner.
            ExpectMessageBox(win16test::MessageBoxes()[asked], HWND{}, row.message,
                             row.then == Then::Save ? "SAVE BUTTON" : "DELETE BUTTON",
                             MB_OK | MB_ICONINFORMATION);
            // The name stays in the list and selected after a refusal, even in
            // SaveOfADeletedRecord, where the file no longer has that record. The second press
            // still needs it.
            EXPECT_EQ(LocoListNames()[static_cast<size_t>(LocoListIndexOf(name))], name);
            EXPECT_EQ(SendDlgItemMessage(hDlgLoco, IDC_LOCOLIST, CB_GETCURSEL, 0, 0),
                      LocoListIndexOf(name));
            EXPECT_EQ(LocoFieldText(IDC_PRESSURE), row.pressureShown);
            EXPECT_EQ(LocoFieldText(IDC_GAUGE), row.gaugeShown);
            win16test::ClearMessageBoxes();
            win16test::Click(LocoControl(button));
        },
        [&row] {
            // After a second Delete nothing is checked here; its result is judged by the file at
            // the end.
            if (row.then == Then::Save) {
                ASSERT_EQ(win16test::MessageBoxes().size(), 1u);
                ExpectInformation(win16test::MessageBoxes()[0], " Record Saved", "SAVE BUTTON");
            }
        },
    });
    EXPECT_EQ(RecordBytesOf(ReadDataFile()), RecordBytesOf(row.again));
}

INSTANTIATE_TEST_SUITE_P(Cases, LocoDialogReplacedFile,
                         testing::ValuesIn(REPLACED_RECORD_CASES),
                         [](const testing::TestParamInfo<ReplacedRecordCase> &row) {
                             // The title alone is used, so each test appears as its case name
                             // after the suite's.
                             return std::string(row.param.title);
                         });

// A pick of a name whose record another program has deleted since the list was read: the user is
// told, the name leaves the list, and the fields keep the record shown before, still selected.
TEST_F(LocoDialogTest, PickOfADeletedRecordTakesItOutOfTheListAndChangesNoField) {
    WriteDataFile({MakeLocoRecord("Bantam"), AtlasRecord(), MakeLocoRecord("Comet")});
    RunProgram({
        OpenLocoDialog,
        [] { ChooseLoco("Atlas"); },
        [this] {
            std::filesystem::rename("korvel.dat", "korvel.old");
            // Without Bantam, Atlas moves from the second place in the file to the first. A Save
            // that still used the old place would overwrite Comet.
            WriteDataFile({AtlasRecord(), MakeLocoRecord("Comet")});
            SetDlgItemText(hDlgLoco, IDC_GAUGE, "60");
            win16test::ClearMessageBoxes();
            ChooseLoco("Bantam");
        },
        [] {
            ASSERT_EQ(win16test::MessageBoxes().size(), 1u);
            ExpectMessageBox(win16test::MessageBoxes()[0], HWND{},
                             "This record was deleted by another program - record NOT loaded",
                             "GET_REC", MB_OK | MB_ICONINFORMATION);
            EXPECT_EQ(LocoListNames(), (std::vector<std::string>{"Atlas", "Comet"}));
            // The pick had moved the selection to Bantam, so it must be put back on Atlas, the
            // record whose values are still in the fields.
            EXPECT_EQ(SendDlgItemMessage(hDlgLoco, IDC_LOCOLIST, CB_GETCURSEL, 0, 0),
                      LocoListIndexOf("Atlas"));
            EXPECT_EQ(LocoFieldText(IDC_GAUGE), "60");
            EXPECT_EQ(LocoFieldText(IDC_PRESSURE), "250.0");
            win16test::ClearMessageBoxes();
            // Proves that the failed pick left the dialog usable. Atlas itself was not changed in
            // the new file, so this Save goes through at the first press and stores the typed
            // gauge of 60.
            win16test::Click(LocoControl(IDC_SAVE));
        },
        [] {
            ASSERT_EQ(win16test::MessageBoxes().size(), 1u);
            ExpectInformation(win16test::MessageBoxes()[0], " Record Saved", "SAVE BUTTON");
        },
    });
    EXPECT_EQ(RecordBytesOf(ReadDataFile()),
              RecordBytesOf({WithGauge(AtlasRecord(), 60), MakeLocoRecord("Comet")}))
        << "no record of the deleted name";
}
