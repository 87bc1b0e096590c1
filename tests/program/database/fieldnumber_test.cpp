// ReadFieldNumber and WriteFieldNumber on an edit control of the locomotive data dialog, and
// the messages about fields that a calculation or a save cannot read.
#include "boilerdl.h"
#include "casename.h"
#include "boilerdlg.h"
#include "fieldnumber.h"
#include "germanlocale.h"
#include "mainres.h"
#include "mainwnd.h"
#include "programtest.h"
#include "selectdl.h"
#include "speeddl.h"
#include "speeddlg.h"
#include "tractdl.h"
#include "tractdlg.h"
#include "win16test.h"

#include <cfloat>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Puts text into the fields of the locomotive data dialog, reads numbers back through
// ReadFieldNumber and WriteFieldNumber, and compares both with tables. RunProgram plays a list of
// steps, the first of which opens the dialog; a later step works on it through the global
// hDlgLoco. The comma tests repeat this under a German locale, which their fixture sets for the
// whole process and takes back in TearDown. They also press Save and the calculation buttons with
// unreadable fields and compare the recorded message boxes with the exact text expected.
struct ReadCase {
    const char *text;
    double value;
};

// Blanks around a number are allowed, but what lies between must be a number to its end: "2e"
// gives 0, not 2, because its exponent has no digits. Values out of a double's range give 0 too,
// both 1e400 and 1e-400. In the last two rows the literals join into one text whose final "9" is
// the 32nd character, so it drops off.
const ReadCase READ_CASES[] = {
    {"250", 250.0},
    {"56.5", 56.5},
    {"  7.5", 7.5},
    {"\t-2.75", -2.75},
    {"+3", 3.0},
    {".5", 0.5},
    {"5.", 5.0},
    {"1e3", 1000.0},
    {"1.5E-2", 0.015},
    {"-4e+1", -40.0},
    {"7.5  ", 7.5},
    {" 250\t", 250.0},
    // Not wholly a number: read as 0, never as the number it begins with.
    {"12abc", 0.0},
    {"1,5", 0.0},
    {"18,75", 0.0},
    {"2e", 0.0},
    {"2e+", 0.0},
    {"3e+x", 0.0},
    {"7 8", 0.0},
    {"1.5.2", 0.0},
    {"", 0.0},
    {"   ", 0.0},
    {"abc", 0.0},
    {".", 0.0},
    {"-", 0.0},
    {"- 5", 0.0},
    {"--5", 0.0},
    {"+-5", 0.0},
    {"e5", 0.0},
    {".e5", 0.0},
    {"inf", 0.0},
    {"-infinity", 0.0},
    {"nan", 0.0},
    {"NAN(1)", 0.0},
    {"0x1A", 0.0},
    {"0x1p3", 0.0},
    {"1e400", 0.0},
    {"-1e400", 0.0},
    {"1e-400", 0.0},
    // Only the first 31 characters count (the field takes no more).
    {"1234567890123456789012345678901"
     "9",
     1234567890123456789012345678901.0},
    {"                              8"
     "9",
     8.0},
};

struct WriteCase {
    double value;
    INT16 decimals;
    const char *text;
};

// The limit is 31 characters, sign and point included. 1e29 with one decimal has 29 digits, a
// point and a digit, just 31; a minus sign makes 32 and forces the exponent form. 123 with 27
// decimals is 3 + 1 + 27 = 31, while 28 decimals go over and are cut to 25, as 1 + 1 + 25 + 4 =
// 31. Exact halves round to the even digit, so 2.5 gives "2", and a negative count of decimals
// gives six.
const WriteCase WRITE_CASES[] = {
    {250.0, 1, "250.0"},
    {1.75, 3, "1.750"},
    {56.5, 2, "56.50"},
    {2.0, 0, "2"},
    {0.0, 3, "0.000"},
    {-2.5, 1, "-2.5"},
    {0.125, 2, "0.12"},
    {2.5, 0, "2"},
    {1.0 / 3.0, 3, "0.333"},
    {1.5, -1, "1.500000"},
    // The longest fixed-point texts that fit, and the exponent form beyond them.
    {1e29, 1, "99999999999999991433150857216.0"},
    {-1e29, 1, "-1.0e+29"},
    {1e30, 1, "1.0e+30"},
    {1e300, 3, "1.000e+300"},
    {-DBL_MAX, 0, "-2e+308"},
    {123.0, 27, "123.000000000000000000000000000"},
    {123.0, 28, "1.2300000000000000000000000e+02"},
    {1.0, 40, "1.0000000000000000000000000e+00"},
};

}  // namespace

using FieldNumberTest = ProgramTest;

TEST_F(FieldNumberTest, ReadsTheLeadingDecimalNumberOfTheFirst31Characters) {
    RunProgram({
        [] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); },
        [] {
            // A failed ASSERT leaves just this lambda, which is enough to keep the loop from
            // writing to a dialog that is not there.
            ASSERT_TRUE(IsLocoDialogOpen());
            for (const ReadCase &row : READ_CASES) {
                SetDlgItemText(hDlgLoco, IDC_GAUGE, row.text);
                // The comparison is exact, so a reader that is off by the last bit of a double,
                // say on 0.015, fails here.
                EXPECT_EQ(ReadFieldNumber(hDlgLoco, IDC_GAUGE), row.value)
                    << '"' << row.text << '"';
            }
        },
    });
}

TEST_F(FieldNumberTest, WritesFixedPointWithinItsCharacters) {
    RunProgram({
        [] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); },
        [] {
            ASSERT_TRUE(IsLocoDialogOpen());
            for (const WriteCase &row : WRITE_CASES) {
                WriteFieldNumber(hDlgLoco, IDC_COMMENT, row.value, row.decimals);
                const std::string text = LocoFieldText(IDC_COMMENT);
                EXPECT_EQ(text, row.text) << row.value << " with " << row.decimals;
                // ReadFieldNumber counts 31 characters, so a longer text would lose its end when
                // read back.
                EXPECT_LE(text.size(), 31u);
            }
        },
    });
}

// The program runs in the user's locale (the windowing layer sets it from the environment); in
// one whose decimal mark is a comma, fields still read and show a decimal point.
class CommaLocaleTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // With nullptr setlocale just reports the current locale. The name is copied into a string
        // because a later setlocale call may overwrite the returned text.
        previous_ = std::setlocale(LC_ALL, nullptr);
        ASSERT_TRUE(german_.Build(std::filesystem::current_path() / "locales"))
            << "needs the locales package";
        ASSERT_NE(std::setlocale(LC_ALL, GermanLocale::NAME), nullptr);
        // Proves that the comma is in force; without it the tests below could pass under a locale
        // that uses a point.
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    // The test framework calls this even when SetUp stopped at an assertion, and previous_ is
    // filled before the first of them. The locale belongs to the process, so leaving it set would
    // change the tests that run afterwards.
    void TearDown() override {
        std::setlocale(LC_ALL, previous_.c_str());
        ProgramTest::TearDown();
    }

private:
    std::string previous_;
    GermanLocale german_;
};

// Checks writing and reading apart from each other: 18.75 must show a point, "1.5e2" must read as
// 150, and "18,75" must be 0, neither 18.75 nor the 18 before the comma.
TEST_F(CommaLocaleTest, FieldsReadAndShowADecimalPoint) {
    RunProgram({
        [] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); },
        [] {
            ASSERT_TRUE(IsLocoDialogOpen());
            WriteFieldNumber(hDlgLoco, IDC_GAUGE, 18.75, 2);
            EXPECT_EQ(LocoFieldText(IDC_GAUGE), "18.75");
            EXPECT_EQ(ReadFieldNumber(hDlgLoco, IDC_GAUGE), 18.75);
            SetDlgItemText(hDlgLoco, IDC_GAUGE, "1.5e2");
            EXPECT_EQ(ReadFieldNumber(hDlgLoco, IDC_GAUGE), 150.0);
            SetDlgItemText(hDlgLoco, IDC_GAUGE, "18,75");
            EXPECT_EQ(ReadFieldNumber(hDlgLoco, IDC_GAUGE), 0.0);
        },
    });
}

TEST_F(CommaLocaleTest, SaveRefusalOfADecimalCommaSaysToTypeAPoint) {
    struct Refusal {
        const char *typed;
        const char *text;
    };
    const Refusal refusals[] = {
        {"56,5",
         "Gauge: \"56,5\" is not a number - record NOT saved. Type decimals with a point, as in "
         "56.5, not a comma"},
        {"56 in", "Gauge: \"56 in\" is not a number - record NOT saved"},
    };
    WriteDataFile({AtlasRecord()});
    std::vector<Step> steps = {[] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); },
                               [] { ChooseLoco("Atlas"); }};
    // Adds two steps for each row, a press and a check, so the two rows make six steps with the
    // two that open the dialog and choose Atlas.
    for (const Refusal &row : refusals) {
        steps.push_back([row] {
            // The next step expects exactly one box; without this the second row would count the
            // first row's refusal as well.
            win16test::ClearMessageBoxes();
            SetDlgItemText(hDlgLoco, IDC_GAUGE, row.typed);
            win16test::Click(LocoControl(IDC_SAVE));
        });
        steps.push_back([row] {
            ASSERT_EQ(win16test::MessageBoxes().size(), 1u);
            EXPECT_EQ(win16test::MessageBoxes()[0].text, row.text);
        });
    }
    RunProgram(std::move(steps));
    // The braces make a copy of the field, since the record is packed and the macro takes its
    // arguments by reference.
    EXPECT_EQ(double{ReadDataFile()[0].dGauge}, 56.5) << "nothing was saved";
}

struct CalculationCase {
    const char *name;
    UINT command;      // of the menu: opens the calculation's dialog
    // A pointer to the global handle, not the handle itself: the table is filled before a dialog
    // exists, so the steps look the handle up when they use it.
    HWND *phDlg;       // the dialog, or the data dialog for a field of the record
    INT16 field;       // typed into
    const char *typed;
    INT16 calculate;   // the calculation's button
    HWND *phCalcDlg;
    const char *text;  // of the one message
};

using test_case::PrintTo;

constexpr char MISSING[] = "Data missing at ????";
constexpr char MISSING_COMMA[] =
    "Data missing at ????. Type decimals with a point, as in 56.5, not a comma";

// The blank row and "4 lb" fail just as the comma rows do but expect the plain text, so the advice
// must depend on the comma and not on the failure alone. Rows with hDlgLoco type into the record
// while the button is in another dialog.
const CalculationCase CALCULATION_CASES[] = {
    {"BoilerFiring", IDM_BOILER, &hDlgBoiler, IDC_COALSIZE, "1,25", IDC_CALCULATE, &hDlgBoiler,
     MISSING_COMMA},
    {"BoilerRecordsTubes", IDM_BOILER, &hDlgLoco, IDC_TUBES, "150,5", IDC_CALCULATE,
     &hDlgBoiler, MISSING_COMMA},
    {"BoilerBlank", IDM_BOILER, &hDlgBoiler, IDC_COALSIZE, "", IDC_CALCULATE, &hDlgBoiler,
     MISSING},
    {"TractiveRecord", IDM_TRACTIVE, &hDlgLoco, IDC_CYLINDERBORE, "18,5", IDC_CALCTRACTIVE,
     &hDlgTract, MISSING_COMMA},
    {"SpeedOwn", IDM_SPEED, &hDlgSpeed, IDC_ADHESIONFACTOR, "4,5", IDC_CALCSPEED, &hDlgSpeed,
     MISSING_COMMA},
    {"SpeedOptionalRecord", IDM_SPEED, &hDlgLoco, IDC_ADHESIVEWEIGHT, "134400,5", IDC_CALCSPEED,
     &hDlgSpeed, MISSING_COMMA},
    {"SpeedNotANumber", IDM_SPEED, &hDlgSpeed, IDC_ADHESIONFACTOR, "4 lb", IDC_CALCSPEED,
     &hDlgSpeed, MISSING},
};

class CommaCalculationTest : public CommaLocaleTest,
                             public testing::WithParamInterface<CalculationCase> {};

// Each calculation's message about the fields it cannot read says, as a refused save does,
// when one was typed with a decimal comma; the message after it, with no such field, does not.
TEST_P(CommaCalculationTest, SaysToTypeADecimalPoint) {
    const CalculationCase &row = GetParam();
    WriteDataFile({AtlasRecord()});
    RunProgram({
        [] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); },
        [] { ChooseLoco("Atlas"); },
        [&row] { ASSERT_TRUE(win16test::ChooseMenuItem(hWndMain, row.command)); },
        [&row] {
            // Typed after Atlas is chosen, because choosing fills the record's fields and would
            // replace the text.
            SetDlgItemText(*row.phDlg, row.field, row.typed);
            win16test::Click(GetDlgItem(*row.phCalcDlg, row.calculate));
        },
        [&row] {
            // Takes the comma away. A blank in this field might not be enough to stop the
            // calculation, so the pressure is emptied too and a second message is certain to be
            // due.
            SetDlgItemText(*row.phDlg, row.field, "");
            SetDlgItemText(hDlgLoco, IDC_PRESSURE, "");  // which each calculation needs
            win16test::Click(GetDlgItem(*row.phCalcDlg, row.calculate));
        },
        [&row] { win16test::CloseWindowByUser(*row.phCalcDlg); },
    });
    const std::vector<win16test::MessageBoxCall> &boxes = win16test::MessageBoxes();
    // Stops here if a message is absent, before the lines below index the boxes.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, row.text);
    EXPECT_EQ(boxes[1].text, MISSING);
}

INSTANTIATE_TEST_SUITE_P(Fields, CommaCalculationTest, testing::ValuesIn(CALCULATION_CASES),
                         CaseName());
