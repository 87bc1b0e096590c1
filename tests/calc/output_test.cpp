// The three forms of the results: the JSON shape and its numbers, the firing data in CSV and
// JSON, CSV quoting, and the table's columns lined up under their headings.
#include "calcoutput.h"
#include "casename.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

namespace {

using test_case::PrintTo;

// The firing data as the options give it when only the coal, firebed and loading are typed.
FiringData Firing(const std::string &loading) {
    FiringData firing;
    const char *texts[FIRING_INPUTS] = {"1.5", "6", "13000", "1.0", "50", loading.c_str()};
    for (int f = 0; f < FIRING_INPUTS; ++f) {
        firing[f] = {texts[f], std::stod(texts[f])};
    }
    return firing;
}

DesignResult Calculated(const std::string &name, const std::string &fill) {
    DesignResult result;
    result.name = name;
    result.firing = Firing("25");
    result.boilerDone = true;
    for (int c = 0; c < SHOWN_BOILER_RESULTS; ++c) {
        result.boiler[c] = fill + std::to_string(c);
    }
    result.tractiveDone = true;
    result.mep = "191.2";
    result.tractiveEffort = "25454.8";
    return result;
}

DesignResult Failed(const std::string &name) {
    DesignResult result;
    result.name = name;
    result.firing = Firing("30");
    result.error = "Data missing at Grate area";
    result.errorTractive = "Data missing at Piston stroke";
    return result;
}

std::vector<std::string> Keys(const nlohmann::ordered_json &object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) {
        keys.push_back(it.key());
    }
    return keys;
}

const std::vector<std::string> FIRING_KEYS = {"coal", "depth", "cv", "ratio", "excess", "loading"};

TEST(CalcOutputTest, JsonHoldsOneObjectPerDesignWithItsFiringAndNumbersOrItsErrors) {
    const std::string text =
        FormatResultJson({Calculated("Brackenmoor 4-6-0", "1."), Failed("Broken")}, std::nullopt);
    const nlohmann::ordered_json list = nlohmann::ordered_json::parse(text);
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 2u);

    EXPECT_EQ(Keys(list[0]),
              (std::vector<std::string>{"name", "firing", "boiler_model", "boiler", "mep", "tractive_effort"}));
    EXPECT_EQ(list[0]["name"], "Brackenmoor 4-6-0");
    EXPECT_EQ(list[0]["boiler_model"], "tubes");
    EXPECT_EQ(Keys(list[0]["firing"]), FIRING_KEYS);
    EXPECT_EQ(list[0]["firing"]["coal"], 1.5);
    EXPECT_EQ(list[0]["firing"]["loading"], 25);
    EXPECT_EQ(
        Keys(list[0]["boiler"]),
        (std::vector<std::string>{"fire_temp", "tube_inlet_temp", "smokebox_temp", "firebox_vacuum",
                                  "smokebox_vacuum", "blastpipe_pressure", "gas_flow",
                                  "evaporation", "radiant_heat", "convective_heat", "heat_to_steam",
                                  "efficiency", "tube_reynolds", "draught"}));
    EXPECT_EQ(list[0]["boiler"]["fire_temp"], 1.0);
    EXPECT_EQ(list[0]["boiler"]["draught"], 1.13);
    EXPECT_EQ(list[0]["mep"], 191.2);
    EXPECT_EQ(list[0]["tractive_effort"], 25454.8);

    EXPECT_EQ(Keys(list[1]),
              (std::vector<std::string>{"name", "firing", "boiler_model", "error", "error_tractive"}));
    EXPECT_EQ(list[1]["firing"]["loading"], 30) << "the firing of a design that failed, too";
    EXPECT_EQ(list[1]["error"], "Data missing at Grate area");
    EXPECT_EQ(list[1]["error_tractive"], "Data missing at Piston stroke");
}

// A shown text and the JSON it is written as: its value, whole where the text has no decimals.
struct JsonNumberCase {
    const char *name;
    const char *text;
    const char *json;
};

const JsonNumberCase JSON_NUMBERS[] = {
    {"Whole", "1255", "1255"},
    {"Negative", "-12", "-12"},
    {"Decimals", "1173.4", "1173.4"},
    {"WholeWithADecimal", "68.0", "68.0"},
    {"TrailingZero", "80.20", "80.2"},
    {"Small", "0.04", "0.04"},
    {"ExponentForm", "1.50e+40", "1.5e+40"},
    {"NoNumber", "nan", "null"},
    {"Empty", "", "null"},
};

class JsonNumberTest : public testing::TestWithParam<JsonNumberCase> {};

TEST_P(JsonNumberTest, IsTheShownValue) {
    DesignResult result = Calculated("A", "");
    result.boiler[0] = GetParam().text;
    result.mep = GetParam().text;
    result.firing[FIRING_CV].text = GetParam().text;
    const nlohmann::ordered_json design =
        nlohmann::ordered_json::parse(FormatResultJson({result}, std::nullopt))[0];
    EXPECT_EQ(design["boiler"]["fire_temp"].dump(), GetParam().json);
    EXPECT_EQ(design["mep"].dump(), GetParam().json);
    EXPECT_EQ(design["firing"]["cv"].dump(), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonNumberTest, testing::ValuesIn(JSON_NUMBERS), CaseName());

TEST(CalcOutputTest, JsonOfASweepGivesEachStepItsFiringAndOfNoDesignIsAnEmptyList) {
    DesignResult first = Calculated("A", "");
    DesignResult second = Calculated("A", "");
    second.firing[FIRING_LOADING] = {"27.5", 27.5};
    const nlohmann::ordered_json list =
        nlohmann::ordered_json::parse(FormatResultJson({first, second}, FIRING_LOADING));
    EXPECT_EQ(Keys(list[0]),
              (std::vector<std::string>{"name", "firing", "boiler_model", "boiler", "mep", "tractive_effort"}));
    EXPECT_EQ(list[0]["firing"]["loading"], 25);
    EXPECT_EQ(list[1]["firing"]["loading"], 27.5);
    EXPECT_EQ(list[1]["firing"]["depth"], 6);
    EXPECT_EQ(nlohmann::json::parse(FormatResultJson({}, std::nullopt)), nlohmann::json::array());
}

TEST(CalcOutputTest, JsonNamesAreUtf8) {
    const nlohmann::json list = nlohmann::json::parse(
        FormatResultJson({Calculated("Caf\xc3\xa9 4-4-0", "")}, std::nullopt));
    EXPECT_EQ(list[0]["name"], "Caf\xc3\xa9 4-4-0");
}

std::vector<std::string> CsvLines(const std::string &csv) {
    std::vector<std::string> lines;
    std::istringstream in(csv);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(CalcOutputTest, CsvQuotesTextsThatHoldCommasOrQuotes) {
    const std::vector<std::string> lines = CsvLines(FormatResultCsv(
        {Calculated("Class \"A\", rebuilt", "2."), Failed("Plain")}, FIRING_LOADING));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              "name,coal,depth,cv,ratio,excess,loading,fire_temp,tube_inlet_temp,smokebox_temp,"
              "firebox_vacuum,smokebox_vacuum,blastpipe_pressure,gas_flow,evaporation,"
              "radiant_heat,convective_heat,heat_to_steam,efficiency,tube_reynolds,draught,mep,"
              "tractive_effort,error,error_tractive");
    EXPECT_EQ(lines[1].rfind("\"Class \"\"A\"\", rebuilt\",1.5,6,13000,1.0,50,25,2.0,2.1,", 0),
              0u)
        << lines[1];
    EXPECT_EQ(lines[2],
              "Plain,1.5,6,13000,1.0,50,30,,,,,,,,,,,,,,,,,Data missing at Grate area,"
              "Data missing at Piston stroke");
}

TEST(CalcOutputTest, TableLinesUpEachValueUnderItsHeading) {
    const std::string table = FormatResultTable(
        {Calculated("A", "12345."), Calculated("A much longer name", "1."), Failed("Broken")},
        std::nullopt);
    const std::vector<std::string> lines = CsvLines(table);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1].find("deg C") + 5, lines[0].find("Fire") + 4) << "units under headings";
    // Right-aligned numbers: each ends where its heading ends.
    const size_t effortEnd = lines[0].find("Tractive effort") + 15;
    const size_t fireEnd = lines[2].find("12345.0") + 7;
    EXPECT_EQ(lines[3].find("1.0") + 3, fireEnd);
    EXPECT_EQ(lines[2].size(), effortEnd);
    EXPECT_EQ(lines[3].size(), effortEnd);
    // An error stands where the results would.
    EXPECT_EQ(lines[4].find("Data missing at Grate area"), lines[2].find("12345.0"));
    EXPECT_NE(lines[4].find("Data missing at Piston stroke"), std::string::npos);
}

struct ControlCase {
    const char *name;
    const char *design;  // UTF-8
    const char *shown;   // as the table's row starts
};

const ControlCase CONTROLS[] = {
    {"Escape", "\x1b[2J\x1b]0;title\x07Red", "\\u001b[2J\\u001b]0;title\\u0007Red"},
    {"TabReturnNewline", "A\tB\rC\nD", "A\\tB\\rC\\nD"},
    {"Delete", "Rub\x7fout", "Rub\\u007fout"},
    // U+009B is a control sequence introducer, as ESC [ is.
    {"C1Controls",
     "\xc2\x9b"
     "31m\xc2\x9d",
     "\\u009b31m\\u009d"},
    {"PrintableKeptWhole", "Caf\xc3\xa9 \xc2\xa0\\ 4-4-0", "Caf\xc3\xa9 \xc2\xa0\\ 4-4-0"},
};

class TableControlTest : public testing::TestWithParam<ControlCase> {};

TEST_P(TableControlTest, ShowsControlCharactersEscaped) {
    const ControlCase &c = GetParam();
    const std::vector<std::string> lines =
        CsvLines(FormatResultTable({Calculated(c.design, "1."), Failed("B")}, std::nullopt));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].substr(0, std::string(c.shown).size()), c.shown);
    const auto characters = [](const std::string &line) {
        return std::count_if(line.begin(), line.end(), [](char ch) {
            return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
        });
    };
    EXPECT_EQ(characters(lines[2]), characters(lines[0])) << "lined up by what is shown";
    for (const std::string &line : lines) {
        EXPECT_EQ(std::count_if(
                      line.begin(), line.end(),
                      [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F; }),
                  0)
            << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TableControlTest, testing::ValuesIn(CONTROLS), CaseName());

}  // namespace
