// What a boiler calculation is given, in the order the boiler dialog reads it: the design's
// dimensions, from its record, then the firing data, which no record holds. A required input
// that is 0 leaves nothing to calculate: a calorific value or grate loading of 0 no heat to work
// with. The dialog and korvel-calc both read their inputs by this table.
#pragma once

#include "boilerstate.h"
#include "locofields.h"

// The firing data, in the order of the boiler dialog's fields.
enum FiringInput {
    FIRING_COAL,
    FIRING_DEPTH,
    FIRING_CV,
    FIRING_RATIO,
    FIRING_EXCESS,
    FIRING_LOADING,
    FIRING_INPUTS
};

struct BoilerInput {
    bool fromRecord;
    LocoFieldKey field;  // of the record, when fromRecord
    FiringInput firing;  // otherwise
    bool required;
};

constexpr BoilerInput RecordInput(LocoFieldKey field, bool required) {
    return {true, field, FIRING_INPUTS, required};
}
constexpr BoilerInput FiringDataInput(FiringInput firing, bool required) {
    return {false, LocoFieldKey::Pressure, firing, required};
}

constexpr bool INPUT_REQUIRED = true;
constexpr bool INPUT_OPTIONAL = false;

// clang-format off
inline constexpr BoilerInput BOILER_INPUTS[] = {
    RecordInput(LocoFieldKey::Pressure,      INPUT_REQUIRED),
    RecordInput(LocoFieldKey::GrateArea,     INPUT_REQUIRED),
    RecordInput(LocoFieldKey::Tubes,         INPUT_REQUIRED),
    RecordInput(LocoFieldKey::TubeLength,    INPUT_REQUIRED),
    RecordInput(LocoFieldKey::TubeBore,      INPUT_REQUIRED),
    RecordInput(LocoFieldKey::FlueCount,     INPUT_OPTIONAL),
    RecordInput(LocoFieldKey::FlueBore,      INPUT_OPTIONAL),
    RecordInput(LocoFieldKey::PassesPerFlue, INPUT_OPTIONAL),
    RecordInput(LocoFieldKey::ElementOD,     INPUT_OPTIONAL),
    RecordInput(LocoFieldKey::FireboxArea,   INPUT_REQUIRED),
    RecordInput(LocoFieldKey::ChokeDia,      INPUT_REQUIRED),
    RecordInput(LocoFieldKey::NozzleDia,     INPUT_REQUIRED),
    RecordInput(LocoFieldKey::NozzleToChoke, INPUT_OPTIONAL),
    FiringDataInput(FIRING_COAL,             INPUT_REQUIRED),
    FiringDataInput(FIRING_DEPTH,            INPUT_REQUIRED),
    FiringDataInput(FIRING_CV,               INPUT_REQUIRED),
    FiringDataInput(FIRING_RATIO,            INPUT_OPTIONAL),
    FiringDataInput(FIRING_EXCESS,           INPUT_OPTIONAL),
    FiringDataInput(FIRING_LOADING,          INPUT_REQUIRED),
};
// clang-format on

// Puts value into the field of in that input fills; the number of firetubes as the count the
// record holds.
void SetBoilerInput(BoilerInputs_t &in, const BoilerInput &input, double value);
