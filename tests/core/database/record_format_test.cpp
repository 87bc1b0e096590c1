// The file format pinned byte by byte: a record spelt out here in the file's own bytes, written by
// the program from its fields and read back field by field.
#include "datafile_fixture.h"
#include "messagebox_double.h"

#include <gmock/gmock.h>

#include <cstring>
#include <string>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct FixtureBytes {
    size_t offset;
    Bytes bytes;
};

// Little-endian IEEE 754 doubles and 16-bit two's complement integers at the record's offsets.
const FixtureBytes FIXTURE[] = {
    {0, {'T', 'e', 's', 't', 'b', 'e', 'd', ' ', '2', '-', '6', '-', '0', 0x00}},  // szName
    {30, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFC, 0x3F}},                        // dTubeBore 1.75
    {38, {0x00, 0x00, 0x00, 0x00, 0x00, 0x90, 0x60, 0x40}},   // dTubeLength 132.5
    {46, {0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0xA3, 0x40}},   // dGrateArea 2448.0
    {54, {0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0xCC, 0x40}},   // dFireboxArea 14400.0
    {62, {0x2C, 0x01}},                                       // nTubes 300
    {64, {0x00, 0x00, 0x00, 0x00, 0x00, 0x58, 0xFB, 0x40}},   // dAdhesiveWeight 112000.0
    {72, {0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x4C, 0x40}},   // dGauge 56.5
    {80, {0xFE, 0xFF}},                                       // nCylinders -2
    {82, {0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x32, 0x40}},   // dCylinderBore 18.5
    {90, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3A, 0x40}},   // dPistonStroke 26.0
    {98, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x51, 0x40}},   // dDrivingWheelDia 68.0
    {106, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x69, 0x40}},  // dPressure 200.0
    {114, {0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x44, 0x40}},  // dNozzleToChoke 40.25
    {122, {0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x2D, 0x40}},  // dChokeDia 14.75
    {130, {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F}},  // dNozzleDia 0.1
    {138, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x32, 0x40}},  // dFlueCount 18.0
    {146, {0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x14, 0x40}},  // dFlueBore 5.125
    {154, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x40}},  // dPassesPerFlue 4.0
    {162, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF4, 0x3F}},  // dElementOD 1.25
    {170, {'S', 'm', 'o', 'k', 'e', 'b', 'o', 'x', ' ', 't', 'e', 's', 't', 0x00}},  // szComment
};

// The fixture record; the bytes behind the terminators and the reserved ones hold filler.
Bytes FixtureRecord(unsigned char filler) {
    Bytes record(LOCO_RECORD_SIZE, filler);
    for (const FixtureBytes &field : FIXTURE) {
        std::copy(field.bytes.begin(), field.bytes.end(), record.begin() + field.offset);
    }
    return record;
}

// The values that the rows spell.
LocoRecord FixtureFields() {
    LocoRecord record{};
    std::strcpy(record.szName, "Testbed 2-6-0");
    record.dTubeBore = 1.75;
    record.dTubeLength = 132.5;
    record.dGrateArea = 2448.0;
    record.dFireboxArea = 14400.0;
    record.nTubes = 300;
    record.dAdhesiveWeight = 112000.0;
    record.dGauge = 56.5;
    record.nCylinders = -2;
    record.dCylinderBore = 18.5;
    record.dPistonStroke = 26.0;
    record.dDrivingWheelDia = 68.0;
    record.dPressure = 200.0;
    record.dNozzleToChoke = 40.25;
    record.dChokeDia = 14.75;
    record.dNozzleDia = 0.1;
    record.dFlueCount = 18.0;
    record.dFlueBore = 5.125;
    record.dPassesPerFlue = 4.0;
    record.dElementOD = 1.25;
    std::strcpy(record.szComment, "Smokebox test");
    return record;
}

}  // namespace

using RecordFormat = DataFileTest;

TEST_F(RecordFormat, StoredRecordIsTheFixtureByteForByte) {
    Command('I');
    recCurrent = FixtureFields();
    Command('S', recCurrent.szName);
    EXPECT_EQ(ReadFileBytes(DATA_FILE), FixtureRecord(0x00));
}

TEST_F(RecordFormat, RecordMadeElsewhereReadsFieldByField) {
    OpenDataFile(FixtureRecord(0x5A));
    EXPECT_EQ(Command('V'), 1);
    EXPECT_THAT(ListedNames(), ElementsAre("Testbed 2-6-0"));

    Command('L', "Testbed 2-6-0");
    EXPECT_THAT(MessageBoxCalls(), IsEmpty());
    // Compared as copies: the numbers of the packed record are not aligned for a reference.
    const LocoRecord expected = FixtureFields();
    EXPECT_STREQ(recCurrent.szName, expected.szName);
    EXPECT_EQ(double{recCurrent.dTubeBore}, double{expected.dTubeBore});
    EXPECT_EQ(double{recCurrent.dTubeLength}, double{expected.dTubeLength});
    EXPECT_EQ(double{recCurrent.dGrateArea}, double{expected.dGrateArea});
    EXPECT_EQ(double{recCurrent.dFireboxArea}, double{expected.dFireboxArea});
    EXPECT_EQ(int16_t{recCurrent.nTubes}, int16_t{expected.nTubes});
    EXPECT_EQ(double{recCurrent.dAdhesiveWeight}, double{expected.dAdhesiveWeight});
    EXPECT_EQ(double{recCurrent.dGauge}, double{expected.dGauge});
    EXPECT_EQ(int16_t{recCurrent.nCylinders}, int16_t{expected.nCylinders});
    EXPECT_EQ(double{recCurrent.dCylinderBore}, double{expected.dCylinderBore});
    EXPECT_EQ(double{recCurrent.dPistonStroke}, double{expected.dPistonStroke});
    EXPECT_EQ(double{recCurrent.dDrivingWheelDia}, double{expected.dDrivingWheelDia});
    EXPECT_EQ(double{recCurrent.dPressure}, double{expected.dPressure});
    EXPECT_EQ(double{recCurrent.dNozzleToChoke}, double{expected.dNozzleToChoke});
    EXPECT_EQ(double{recCurrent.dChokeDia}, double{expected.dChokeDia});
    EXPECT_EQ(double{recCurrent.dNozzleDia}, double{expected.dNozzleDia});
    EXPECT_EQ(double{recCurrent.dFlueCount}, double{expected.dFlueCount});
    EXPECT_EQ(double{recCurrent.dFlueBore}, double{expected.dFlueBore});
    EXPECT_EQ(double{recCurrent.dPassesPerFlue}, double{expected.dPassesPerFlue});
    EXPECT_EQ(double{recCurrent.dElementOD}, double{expected.dElementOD});
    EXPECT_STREQ(recCurrent.szComment, expected.szComment);
}

// Bytes behind the terminators and the reserved bytes belong to no field: a load and a store
// carry them over untouched.
TEST_F(RecordFormat, RewriteKeepsTheBytesNoFieldOwns) {
    const Bytes madeElsewhere = FixtureRecord(0x5A);
    OpenDataFile(madeElsewhere);
    Command('L', "Testbed 2-6-0");
    Command('S', recCurrent.szName);
    EXPECT_EQ(ReadFileBytes(DATA_FILE), madeElsewhere);
}
