// GetPrinterDC: the profile's "Device" entry split into device, driver and port for CreateDC.
#include "casename.h"
#include "printjob.h"
#include "printjobtest.h"

#include <string>

namespace {

// One "Device" entry and the arguments CreateDC must get for it. A null driver or port means the
// item was absent, "" that it was there but empty.
struct DeviceCase {
    const char *name;
    const char *entry;
    const char *device;
    const char *driver;  // nullptr: CreateDC got no driver
    const char *port;    // nullptr: CreateDC got no port
    bool opens;          // the recording printer answers
};

using test_case::PrintTo;

// Only the first two commas split, and the port is all that follows: "Recorder,RECORD,LPT1: , x"
// gives the port "LPT1: , x". Blanks are dropped at the ends of an item and kept inside it. The
// string with \xFC is written in two pieces because b and e are hex digits and would be read as
// part of the escape.
const DeviceCase DEVICE_CASES[] = {
    {"ThreeItems", "Recorder,RECORD,LPT1:", "Recorder", "RECORD", "LPT1:", true},
    {"BlanksAfterCommas", "Recorder,  RECORD,   LPT1:", "Recorder", "RECORD", "LPT1:", true},
    {"BlanksAroundCommasAndAtTheEnds", " Recorder , RECORD ,  LPT1: ", "Recorder", "RECORD",
     "LPT1:", true},
    {"BlanksInsideAnItemStay", "Office printer , RECORD , LPT1:", "Office printer", "RECORD",
     "LPT1:", true},
    {"OneComma", "Recorder,RECORD", "Recorder", "RECORD", nullptr, true},
    {"NoComma", "Recorder", "Recorder", nullptr, nullptr, false},
    {"EmptyDriver", "Recorder,,LPT1:", "Recorder", "", "LPT1:", false},
    {"PortKeepsFurtherCommas", "Recorder,RECORD,LPT1:,x", "Recorder", "RECORD", "LPT1:,x", true},
    {"PortKeepsBlanksAroundFurtherCommas", "Recorder,RECORD,LPT1: , x", "Recorder", "RECORD",
     "LPT1: , x", true},
    {"Windows1252Name",
     "Lok \xFC"
     "ber alles,RECORD,LPT1:",
     "Lok \xFC"
     "ber alles",
     "RECORD", "LPT1:", true},
};

class PrinterDCTest : public PrintJobTest, public testing::WithParamInterface<DeviceCase> {};

}  // namespace

TEST_P(PrinterDCTest, SplitsTheDeviceEntry) {
    const DeviceCase &entry = GetParam();
    // Replaces the entry written by the fixture's SetUp, and has to come before GetPrinterDC reads
    // the profile.
    WriteDeviceEntry(entry.entry);
    win16test::UseRecordingPrinter(PageOfSlots(60));
    const HDC hdc = GetPrinterDC();
    EXPECT_EQ(hdc != nullptr, entry.opens);
    if (hdc != nullptr) {
        DeleteDC(hdc);
    }
    // CreateDC is called once even where no printer opens, so the split is checked for those cases
    // too. The assertion guards the access to the first call.
    ASSERT_EQ(win16test::CreateDCCalls().size(), 1u);
    const win16test::CreateDCCall &call = win16test::CreateDCCalls()[0];
    EXPECT_EQ(call.device, entry.device);
    // The recorded driver is an empty string both for null and for "", so the flag tells them
    // apart: "Recorder" gives null, "Recorder,,LPT1:" gives "".
    EXPECT_EQ(call.driverNull, entry.driver == nullptr);
    EXPECT_EQ(call.driver, entry.driver != nullptr ? entry.driver : "");
    EXPECT_EQ(call.portNull, entry.port == nullptr);
    EXPECT_EQ(call.port, entry.port != nullptr ? entry.port : "");
}

INSTANTIATE_TEST_SUITE_P(Entries, PrinterDCTest, testing::ValuesIn(DEVICE_CASES), CaseName());

// An entry of 79 characters is taken whole; a longer one opens nothing, so that no cut of it
// names another printer or file.
TEST_F(PrintJobTest, AnEntryLongerThan79CharactersIsNeverCut) {
    // These 16 characters leave 63 for the port in an entry of 79, and 64 in the first one that is
    // too long.
    const std::string head = "Recorder,RECORD,";
    for (const size_t length : {79u, 80u, 81u, 300u}) {
        const std::string port(length - head.size(), 'p');
        WriteDeviceEntry((head + port).c_str());
        win16test::UseRecordingPrinter(PageOfSlots(60));
        const HDC hdc = GetPrinterDC();
        if (length == 79) {
            EXPECT_NE(hdc, nullptr);
            DeleteDC(hdc);
            ASSERT_EQ(win16test::CreateDCCalls().size(), 1u);
            EXPECT_EQ(win16test::CreateDCCalls()[0].port, port);
        } else {
            EXPECT_EQ(hdc, nullptr) << length;
            // A long entry is refused before CreateDC is called, unlike a missing one, which does
            // reach it.
            EXPECT_TRUE(win16test::CreateDCCalls().empty()) << length;
        }
    }
}

// Without an entry no printer is opened; CreateDC, given no driver, tells what is missing.
TEST_F(PrintJobTest, WithoutADeviceEntryNoPrinterIsOpened) {
    // The cast gives both elements of the list one type, which the loop needs. nullptr writes a
    // profile without the [windows] section, "" one with an empty Device entry; both must end in
    // the same call.
    for (const char *entry : {static_cast<const char *>(nullptr), ""}) {
        WriteDeviceEntry(entry);
        win16test::UseRecordingPrinter(PageOfSlots(60));
        EXPECT_EQ(GetPrinterDC(), nullptr);
        ASSERT_EQ(win16test::CreateDCCalls().size(), 1u);
        EXPECT_TRUE(win16test::CreateDCCalls()[0].driverNull);
    }
}
