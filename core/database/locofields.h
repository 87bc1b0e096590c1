// The numeric fields of the locomotive data dialog: which control shows which value of the
// record, and with how many decimals.
#pragma once

#include "locorecord.h"
#include "selectdl.h"
#include "win16.h"

#include <cstddef>
#include <cstdint>

enum class FieldType { Double, Count };  // a count is held as a 16-bit int

struct LocoField {
    INT16 id;
    size_t offset;  // of the value in LocoRecord
    FieldType type;
    INT16 decimals;
};

// In the order in which Save reads them and a selection shows them.
inline constexpr LocoField LOCO_FIELDS[] = {
    {IDC_PRESSURE, offsetof(LocoRecord, dPressure), FieldType::Double, 1},
    {IDC_GRATEAREA, offsetof(LocoRecord, dGrateArea), FieldType::Double, 1},
    {IDC_TUBES, offsetof(LocoRecord, nTubes), FieldType::Count, 0},
    {IDC_TUBELENGTH, offsetof(LocoRecord, dTubeLength), FieldType::Double, 1},
    {IDC_TUBEBORE, offsetof(LocoRecord, dTubeBore), FieldType::Double, 3},
    {IDC_FLUECOUNT, offsetof(LocoRecord, dFlueCount), FieldType::Double, 1},
    {IDC_FLUEBORE, offsetof(LocoRecord, dFlueBore), FieldType::Double, 3},
    {IDC_PASSESPERFLUE, offsetof(LocoRecord, dPassesPerFlue), FieldType::Double, 0},
    {IDC_ELEMENTOD, offsetof(LocoRecord, dElementOD), FieldType::Double, 3},
    {IDC_FIREBOXAREA, offsetof(LocoRecord, dFireboxArea), FieldType::Double, 1},
    {IDC_GAUGE, offsetof(LocoRecord, dGauge), FieldType::Double, 2},
    {IDC_CYLINDERS, offsetof(LocoRecord, nCylinders), FieldType::Count, 0},
    {IDC_CYLINDERBORE, offsetof(LocoRecord, dCylinderBore), FieldType::Double, 3},
    {IDC_PISTONSTROKE, offsetof(LocoRecord, dPistonStroke), FieldType::Double, 3},
    {IDC_DRIVINGWHEELDIA, offsetof(LocoRecord, dDrivingWheelDia), FieldType::Double, 2},
    {IDC_CHOKEDIA, offsetof(LocoRecord, dChokeDia), FieldType::Double, 2},
    {IDC_NOZZLEDIA, offsetof(LocoRecord, dNozzleDia), FieldType::Double, 3},
    {IDC_NOZZLETOCHOKE, offsetof(LocoRecord, dNozzleToChoke), FieldType::Double, 2},
    {IDC_ADHESIVEWEIGHT, offsetof(LocoRecord, dAdhesiveWeight), FieldType::Double, 1},
};

double GetRecordValue(const LocoRecord &record, const LocoField &field);
// The value of the field shown in control id as the locomotive data dialog shows it, read back
// from that text as a dialog reads its field; 0 for an id of no numeric field.
double ShownRecordValue(const LocoRecord &record, INT16 id);
// The count a value is held as: truncated toward zero and held to the range of 16 bits.
int16_t ToCount(double value);
// A count is the value truncated toward zero; beyond the range of a 16-bit int it is held at
// the nearer end of that range.
void SetRecordValue(LocoRecord &record, const LocoField &field, double value);
