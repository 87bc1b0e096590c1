// The numeric fields of a locomotive record: where each value is held, and with how many
// decimals it is shown.
#pragma once

#include "locorecord.h"
#include "win16.h"

#include <cstddef>
#include <cstdint>

enum class FieldType { Double, Count };  // a count is held as a 16-bit int

// Each numeric value of a record, by its own name; the dialog that shows them has its controls.
enum class LocoFieldKey {
    Pressure,
    GrateArea,
    Tubes,
    TubeLength,
    TubeBore,
    FlueCount,
    FlueBore,
    PassesPerFlue,
    ElementOD,
    FireboxArea,
    Gauge,
    Cylinders,
    CylinderBore,
    PistonStroke,
    DrivingWheelDia,
    ChokeDia,
    NozzleDia,
    NozzleToChoke,
    AdhesiveWeight,
};

struct LocoField {
    LocoFieldKey key;
    size_t offset;  // of the value in LocoRecord
    FieldType type;
    INT16 decimals;
};

// In the order in which Save reads them and a selection shows them.
inline constexpr LocoField LOCO_FIELDS[] = {
    {LocoFieldKey::Pressure, offsetof(LocoRecord, dPressure), FieldType::Double, 1},
    {LocoFieldKey::GrateArea, offsetof(LocoRecord, dGrateArea), FieldType::Double, 1},
    {LocoFieldKey::Tubes, offsetof(LocoRecord, nTubes), FieldType::Count, 0},
    {LocoFieldKey::TubeLength, offsetof(LocoRecord, dTubeLength), FieldType::Double, 1},
    {LocoFieldKey::TubeBore, offsetof(LocoRecord, dTubeBore), FieldType::Double, 3},
    {LocoFieldKey::FlueCount, offsetof(LocoRecord, dFlueCount), FieldType::Double, 1},
    {LocoFieldKey::FlueBore, offsetof(LocoRecord, dFlueBore), FieldType::Double, 3},
    {LocoFieldKey::PassesPerFlue, offsetof(LocoRecord, dPassesPerFlue), FieldType::Double, 0},
    {LocoFieldKey::ElementOD, offsetof(LocoRecord, dElementOD), FieldType::Double, 3},
    {LocoFieldKey::FireboxArea, offsetof(LocoRecord, dFireboxArea), FieldType::Double, 1},
    {LocoFieldKey::Gauge, offsetof(LocoRecord, dGauge), FieldType::Double, 2},
    {LocoFieldKey::Cylinders, offsetof(LocoRecord, nCylinders), FieldType::Count, 0},
    {LocoFieldKey::CylinderBore, offsetof(LocoRecord, dCylinderBore), FieldType::Double, 3},
    {LocoFieldKey::PistonStroke, offsetof(LocoRecord, dPistonStroke), FieldType::Double, 3},
    {LocoFieldKey::DrivingWheelDia, offsetof(LocoRecord, dDrivingWheelDia), FieldType::Double, 2},
    {LocoFieldKey::ChokeDia, offsetof(LocoRecord, dChokeDia), FieldType::Double, 2},
    {LocoFieldKey::NozzleDia, offsetof(LocoRecord, dNozzleDia), FieldType::Double, 3},
    {LocoFieldKey::NozzleToChoke, offsetof(LocoRecord, dNozzleToChoke), FieldType::Double, 2},
    {LocoFieldKey::AdhesiveWeight, offsetof(LocoRecord, dAdhesiveWeight), FieldType::Double, 1},
};

double GetRecordValue(const LocoRecord &record, const LocoField &field);
// The value of the field as the locomotive data dialog shows it, read back from that text as a
// dialog reads its field.
double ShownRecordValue(const LocoRecord &record, LocoFieldKey key);
// The count a value is held as: truncated toward zero and held to the range of 16 bits.
int16_t ToCount(double value);
// A count is the value truncated toward zero; beyond the range of a 16-bit int it is held at
// the nearer end of that range.
void SetRecordValue(LocoRecord &record, const LocoField &field, double value);
