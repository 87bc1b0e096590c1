// The steam table lookup on the shipped table, and the failures of its loading.
#include "steamtable.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

using Row = std::array<double, STEAM_TABLE_COLUMNS>;

// Rows count from 0, so this is row 374. It only closes the interval that starts at row 373: a
// lookup that lands on it is a miss.
constexpr int LAST_ROW = STEAM_TABLE_ROWS - 1;
// A negative mark cannot be mistaken for an index found, since hits lie from 0 up to just below
// 374. It is a whole number that a double holds exactly, so it can be compared with EXPECT_EQ.
constexpr double UNTOUCHED = -12345;
const double NaN = std::numeric_limits<double>::quiet_NaN();

// The shipped file's bytes, and its rows decoded independently of the loader.
std::vector<unsigned char> ShippedBytes() {
    // Tests reach this after the working folder has changed, so KORVEL_STEAM_FILE has to be an
    // absolute path. Binary mode keeps the bytes as they are on disk.
    std::ifstream in(KORVEL_STEAM_FILE, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads one double stored low byte first, row after row, whatever the byte order of the machine.
// Nothing checks the range, so the bytes must reach to the end of the value asked for.
double ValueAt(const std::vector<unsigned char> &bytes, int row, int column) {
    uint64_t bits = 0;
    const size_t at = 8 * (size_t(row) * STEAM_TABLE_COLUMNS + column);
    // Starts at the high byte, at offset 7, and shifts each lower one in behind it. Six zero bytes
    // followed by F0 3F become 0x3FF0000000000000, which is 1.0.
    for (int b = 7; b >= 0; --b) {
        bits = bits << 8 | bytes[at + b];
    }
    return std::bit_cast<double>(bits);
}

// The inverse of ValueAt: it overwrites eight bytes in place and leaves the length alone, so a
// damaged copy differs from the shipped file in that one value.
void SetValueAt(std::vector<unsigned char> &bytes, int row, int column, double value) {
    const auto bits = std::bit_cast<uint64_t>(value);
    const size_t at = 8 * (size_t(row) * STEAM_TABLE_COLUMNS + column);
    for (int b = 0; b < 8; ++b) {
        // The cast keeps the lowest eight bits of the shifted value. For 1.0, b = 6 shifts down to
        // 0x3FF0 and stores F0, and b = 7 stores 3F.
        bytes[at + b] = static_cast<unsigned char>(bits >> (8 * b));
    }
}

const std::vector<Row> &ShippedRows() {
    // Decoded once, on the first call, and kept until the process ends, so the reference returned
    // stays valid between tests.
    static const std::vector<Row> rows = [] {
        const std::vector<unsigned char> bytes = ShippedBytes();
        std::vector<Row> decoded(STEAM_TABLE_ROWS);
        for (int i = 0; i < STEAM_TABLE_ROWS; ++i) {
            for (int j = 0; j < STEAM_TABLE_COLUMNS; ++j) {
                decoded[i][j] = ValueAt(bytes, i, j);
            }
        }
        return decoded;
    }();
    return rows;
}

// The case lists call this inside lambdas, so the file is read when a test runs and not while the
// suites are being registered.
double P(int row) {
    return ShippedRows()[row][STEAM_PRESSURE];
}

// Each test runs in a fresh temporary folder holding the shipped table, with the table unloaded.
class SteamLookup : public ::testing::Test {
protected:
    void SetUp() override {
        previous = fs::current_path();
        // mkdtemp writes the folder's real name over the six X characters, so it needs a string of
        // its own that it may change.
        std::string pattern = (fs::temp_directory_path() / "korvel-steam-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // The loader opens binpstm.bin by its bare name, so the working folder decides which file
        // it gets. The old folder has to be noted before this step.
        fs::current_path(folder);
        fs::copy_file(KORVEL_STEAM_FILE, "binpstm.bin");
        // The table and its flag are globals that outlive a test. Both are cleared: with the flag
        // still set, a lookup would use the rows an earlier test loaded and skip the file under
        // test.
        std::memset(SteamTable, 0, sizeof SteamTable);
        bSteamTableLoaded = 0;
        values.fill(UNTOUCHED);
    }

    void TearDown() override {
        // Leaves the folder before deleting it, so the process is not left standing in a folder
        // that is gone.
        fs::current_path(previous);
        fs::remove_all(folder);
    }

    // Hands the fixture's own values and index to LookupSteam as its outputs, so ExpectUntouched
    // can see whether they were written. The first call in a test also loads the table. The result
    // is 1 for a hit, 0 for a key off the table and STEAM_TABLE_UNREADABLE when loading fails.
    int16_t Lookup(char mode, double key) { return LookupSteam(mode, key, values.data(), &index); }

    // Means something only while no lookup in the test has succeeded, because a hit overwrites the
    // marks that SetUp put in.
    void ExpectUntouched() {
        EXPECT_EQ(index, UNTOUCHED);
        for (double v : values) {
            EXPECT_EQ(v, UNTOUCHED);
        }
    }

    fs::path previous;
    fs::path folder;
    Row values{};
    double index = UNTOUCHED;
};

// Keys that land on or between rows: the index, and every column interpolated linearly in it.
struct Hit {
    const char *what;
    char mode;
    // A function and not a number, so that a key taken from the shipped rows is worked out only
    // when its test runs.
    std::function<double()> key;
    // Has to stay below 374, since the check also reads the row after it.
    double index;
};

// googletest finds this overload by the argument's type and prints the case's words in place of
// the raw bytes of the struct.
void PrintTo(const Hit &c, std::ostream *os) {
    *os << c.what;
}

class SteamLookupHit : public SteamLookup, public ::testing::WithParamInterface<Hit> {};

TEST_P(SteamLookupHit, InterpolatesEveryColumnAtTheIndex) {
    const Hit &c = GetParam();
    ASSERT_EQ(Lookup(c.mode, c.key()), 1);
    EXPECT_NEAR(index, c.index, 1e-9);
    // The cast drops the fraction, which is rounding down because the index is not negative: 20.5
    // gives row 20 and f = 0.5.
    const int k = static_cast<int>(c.index);
    const double f = c.index - k;
    for (int j = 0; j < STEAM_TABLE_COLUMNS; ++j) {
        const double lower = ShippedRows()[k][j];
        const double upper = ShippedRows()[k + 1][j];
        // The tolerance is the index's 1e-9 carried through the step between the two rows. Where a
        // column is equal in both rows it is 0, and the value must match exactly.
        EXPECT_NEAR(values[j], lower + f * (upper - lower), 1e-9 * std::fabs(upper - lower))
            << "column " << j;
    }
}

// Mode 'P' searches the pressure column and 'T' takes the index itself. The two differ at the
// bottom: index 0 is a hit, while the pressure of row 0 is among the misses below.
INSTANTIATE_TEST_SUITE_P(
    ShippedTable, SteamLookupHit,
    ::testing::Values(Hit{"pressure of row 1", 'P', [] { return P(1); }, 1},
                      Hit{"pressure of row 373", 'P', [] { return P(373); }, 373},
                      Hit{"midway between rows 20 and 21", 'P', [] { return (P(20) + P(21)) / 2; },
                          20.5},
                      Hit{"index 50.5", 'T', [] { return 50.5; }, 50.5},
                      Hit{"index 0", 'T', [] { return 0.0; }, 0},
                      Hit{"index just below 374", 'T', [] { return 373.75; }, 373.75}));

TEST_F(SteamLookup, PressureOfARowGivesThatRowExactly) {
    // On a row there is nothing to interpolate, so the checks below allow no rounding at all.
    ASSERT_EQ(Lookup('P', P(100)), 1);
    EXPECT_EQ(index, 100);
    for (int j = 0; j < STEAM_TABLE_COLUMNS; ++j) {
        EXPECT_EQ(values[j], ShippedRows()[100][j]) << "column " << j;
    }
}

TEST_F(SteamLookup, PressureBetweenRows373And374StaysBelowIndex374) {
    // The last interval that can be hit. The key is halfway between the pressures of its two rows,
    // so the index must fall strictly inside it.
    ASSERT_EQ(Lookup('P', (P(373) + P(LAST_ROW)) / 2), 1);
    EXPECT_GT(index, 373);
    EXPECT_LT(index, 374);
}

// The index found by pressure is the saturation temperature: IAPWS-IF97's published saturation
// temperatures at 0.1, 1 and 10 MPa, and the steam enthalpy at atmospheric pressure.
TEST_F(SteamLookup, PressureGivesTheSaturationTemperature) {
    struct Saturation {
        double p;  // MPa
        double T;  // K
    };
    for (const Saturation &c :
         {Saturation{0.1, 372.755919}, Saturation{1, 453.035632}, Saturation{10, 584.149488}}) {
        SCOPED_TRACE(c.p);
        ASSERT_EQ(Lookup('P', c.p), 1);
        // Rows are 1 deg C apart and start at 0 deg C, so the index reads directly as a
        // temperature: at 1 MPa it should be 453.035632 - 273.15 = 179.8856.
        EXPECT_NEAR(index, c.T - 273.15, 0.01);
    }
    ASSERT_EQ(Lookup('P', 0.101418), 1);
    EXPECT_NEAR(values[STEAM_ENTHALPY_VAPOUR], 2675.6, 0.1);
}

// Keys off the table: result 0, and neither the values nor the index written.
struct Miss {
    const char *what;
    char mode;
    std::function<double()> key;
};

void PrintTo(const Miss &c, std::ostream *os) {
    *os << c.what;
}

class SteamLookupMiss : public SteamLookup, public ::testing::WithParamInterface<Miss> {};

TEST_P(SteamLookupMiss, ReturnsZeroAndWritesNothing) {
    const Miss &c = GetParam();
    // This is also the first lookup of the test, so 0 shows that the table did load and only the
    // key was refused.
    EXPECT_EQ(Lookup(c.mode, c.key()), 0);
    ExpectUntouched();
}

// For pressures both end rows are misses, not just the keys beyond them. For indexes only the
// upper end is: 374 would need a row 375 to interpolate towards.
INSTANTIATE_TEST_SUITE_P(
    ShippedTable, SteamLookupMiss,
    ::testing::Values(Miss{"pressure of row 374", 'P', [] { return P(LAST_ROW); }},
                      Miss{"pressure above row 374", 'P', [] { return 1.5 * P(LAST_ROW); }},
                      Miss{"infinite pressure", 'P', [] { return HUGE_VAL; }},
                      Miss{"pressure of row 0", 'P', [] { return P(0); }},
                      Miss{"pressure below row 0", 'P', [] { return P(0) / 2; }},
                      Miss{"zero pressure", 'P', [] { return 0.0; }},
                      Miss{"negative pressure", 'P', [] { return -0.1; }},
                      Miss{"pressure not a number", 'P', [] { return NaN; }},
                      Miss{"index 374", 'T', [] { return 374.0; }},
                      Miss{"index 400", 'T', [] { return 400.0; }},
                      Miss{"negative index", 'T', [] { return -0.5; }},
                      Miss{"index not a number", 'T', [] { return NaN; }}));

TEST_F(SteamLookup, SecondLookupDoesNotReopenTheFile) {
    ASSERT_EQ(Lookup('P', 1.0), 1);
    const Row first = values;
    // With the file gone, a second attempt to load would fail and print its message, so success
    // and an empty output together show that the rows came from memory.
    fs::remove("binpstm.bin");
    // Marked again so that the comparison with the first result proves the second lookup wrote its
    // values.
    values.fill(UNTOUCHED);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Lookup('P', 1.0), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(values, first);
}

TEST_F(SteamLookup, AbsentFileIsReportedAndTriedAgainLater) {
    fs::remove("binpstm.bin");
    testing::internal::CaptureStdout();
    EXPECT_EQ(Lookup('P', 1.0), STEAM_TABLE_UNREADABLE);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Failed to open binary steam file\n");
    // The flag must stay 0 after a failure, since that is what makes the next lookup try the file
    // again.
    EXPECT_EQ(bSteamTableLoaded, 0);
    ExpectUntouched();

    fs::copy_file(KORVEL_STEAM_FILE, "binpstm.bin");
    EXPECT_EQ(Lookup('P', 1.0), 1);
    // A loaded table is marked by -1, not by 1.
    EXPECT_EQ(bSteamTableLoaded, -1);
}

// Damaged copies of the shipped file: each is refused with its reason, and the table stays
// unloaded and empty, so no lookup can give a quietly wrong result.
struct Damage {
    const char *what;
    // Edits a full copy of the shipped bytes and may change its length.
    std::function<void(std::vector<unsigned char> &)> apply;
    const char *line;
};

void PrintTo(const Damage &c, std::ostream *os) {
    *os << c.what;
}

class SteamLoadDamage : public SteamLookup, public ::testing::WithParamInterface<Damage> {};

TEST_P(SteamLoadDamage, IsALoadFailure) {
    const Damage &c = GetParam();
    std::vector<unsigned char> bytes = ShippedBytes();
    c.apply(bytes);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the lookup opens the file. Truncation matters for the shortened copies, which would
    // otherwise keep the tail of the good file.
    std::ofstream("binpstm.bin", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));

    testing::internal::CaptureStdout();
    EXPECT_EQ(Lookup('P', 1.0), STEAM_TABLE_UNREADABLE);
    // Compares the whole output, so a second message or a different reason fails the test too.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(c.line) + "\n");
    EXPECT_EQ(bSteamTableLoaded, 0);
    ExpectUntouched();
    for (const auto &row : SteamTable) {
        for (double v : row) {
            // ASSERT stops at the first value that is not zero; EXPECT could report every cell of
            // a table left filled.
            ASSERT_EQ(v, 0);
        }
    }
}

constexpr const char *INCOMPLETE = "Binary steam file is incomplete";
constexpr const char *OUT_OF_ORDER = "Binary steam file is out of order";
constexpr const char *TOO_LONG = "Binary steam file is too long";
constexpr const char *NOT_A_NUMBER = "Binary steam file holds a value that is not a number";
// An infinity of either sign is refused with the same text as a NaN.
const double INFINITY_VALUE = std::numeric_limits<double>::infinity();

// Exchanges the pressure column only; the other columns of both rows keep their places. That is
// enough to break the rising order the loader asks for.
void SwapPressures(std::vector<unsigned char> &bytes, int a, int b) {
    const double pa = ValueAt(bytes, a, STEAM_PRESSURE);
    SetValueAt(bytes, a, STEAM_PRESSURE, ValueAt(bytes, b, STEAM_PRESSURE));
    SetValueAt(bytes, b, STEAM_PRESSURE, pa);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedTable, SteamLoadDamage,
    ::testing::Values(
        Damage{"empty", [](auto &bytes) { bytes.clear(); }, INCOMPLETE},
        Damage{"one byte short", [](auto &bytes) { bytes.pop_back(); }, INCOMPLETE},
        Damage{"last row missing",
               [](auto &bytes) { bytes.resize(bytes.size() - 8 * STEAM_TABLE_COLUMNS); },
               INCOMPLETE},
        Damage{"rows 10 and 11 swapped", [](auto &bytes) { SwapPressures(bytes, 10, 11); },
               OUT_OF_ORDER},
        Damage{"rows 373 and 374 swapped", [](auto &bytes) { SwapPressures(bytes, 373, 374); },
               OUT_OF_ORDER},
        Damage{"row 200 at the pressure of row 199",
               [](auto &bytes) {
                   // Pressures must rise strictly: two equal rows would leave an interval of no
                   // width to interpolate across.
                   SetValueAt(bytes, 200, STEAM_PRESSURE, ValueAt(bytes, 199, STEAM_PRESSURE));
               },
               OUT_OF_ORDER},
        Damage{"row 0 above row 1", [](auto &bytes) { SetValueAt(bytes, 0, STEAM_PRESSURE, 1.0); },
               OUT_OF_ORDER},
        Damage{"one byte more", [](auto &bytes) { bytes.push_back(0); }, TOO_LONG},
        Damage{"a row more",
               [](auto &bytes) { bytes.resize(bytes.size() + 8 * STEAM_TABLE_COLUMNS); }, TOO_LONG},
        Damage{"twice the table",
               [](auto &bytes) {
                   // The copy is needed because a vector may not insert a range of its own
                   // elements: growing it can move them while they are being read.
                   const std::vector<unsigned char> copy = bytes;
                   bytes.insert(bytes.end(), copy.begin(), copy.end());
               },
               TOO_LONG},
        Damage{"pressure of row 150 not a number",
               [](auto &bytes) { SetValueAt(bytes, 150, STEAM_PRESSURE, NaN); }, NOT_A_NUMBER},
        Damage{"enthalpy of row 0 not a number",
               [](auto &bytes) { SetValueAt(bytes, 0, STEAM_ENTHALPY_VAPOUR, NaN); }, NOT_A_NUMBER},
        Damage{"first column of row 100 infinite",
               [](auto &bytes) { SetValueAt(bytes, 100, 0, INFINITY_VALUE); }, NOT_A_NUMBER},
        Damage{"last value of the file minus infinity",
               [](auto &bytes) {
                   // The very last value, so a check that stopped one row or one column early
                   // would let this case through.
                   SetValueAt(bytes, LAST_ROW, STEAM_TABLE_COLUMNS - 1, -INFINITY_VALUE);
               },
               NOT_A_NUMBER},
        Damage{"every row zero", [](auto &bytes) { std::fill(bytes.begin(), bytes.end(), 0); },
               OUT_OF_ORDER}));

// What cannot be the table is refused, named, before a byte is read: never waited on (a pipe
// with no writer), never read (a device).
struct NotATable {
    const char *name;
    std::function<void()> make;  // puts it at binpstm.bin
    const char *line;
};

void PrintTo(const NotATable &c, std::ostream *os) {
    *os << c.name;
}

class SteamLoadNotATable : public SteamLookup, public ::testing::WithParamInterface<NotATable> {};

TEST_P(SteamLoadNotATable, IsRefusedWithoutWaiting) {
    const NotATable &c = GetParam();
    // SetUp has already put a good table under this name, and it must go before a pipe, folder or
    // link can take its place.
    fs::remove("binpstm.bin");
    c.make();
    testing::internal::CaptureStdout();
    // Opening a pipe for reading normally blocks until something opens it for writing. Nothing
    // here does, so a loader that simply opened it would hang the test.
    EXPECT_EQ(Lookup('P', 1.0), STEAM_TABLE_UNREADABLE);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(c.line) + "\n");
    // The same reason stays available to callers after the lookup, without the line end that the
    // printed form has.
    EXPECT_STREQ(SteamTableFailure(), c.line);
    EXPECT_EQ(bSteamTableLoaded, 0);
    ExpectUntouched();
}

// The device is reached through a symbolic link, so the loader has to judge what the link leads
// to. googletest accepts only letters, digits and underscores in the test names made from these,
// hence the single words.
INSTANTIATE_TEST_SUITE_P(
    Files, SteamLoadNotATable,
    ::testing::Values(
        NotATable{"Pipe", [] { ASSERT_EQ(mkfifo("binpstm.bin", 0600), 0); },
                  "binpstm.bin is not a regular file, so not a steam table"},
        NotATable{"Folder", [] { fs::create_directory("binpstm.bin"); },
                  "binpstm.bin is a folder, not a steam table"},
        NotATable{"Device", [] { fs::create_symlink("/dev/zero", "binpstm.bin"); },
                  "binpstm.bin is not a regular file, so not a steam table"}),
    [](const ::testing::TestParamInfo<NotATable> &param) { return std::string(param.param.name); });

}  // namespace
