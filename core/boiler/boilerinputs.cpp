#include "boilerinputs.h"

namespace {

double *RecordField(BoilerInputs_t &in, LocoFieldKey field) {
    switch (field) {
        case LocoFieldKey::Pressure:
            return &in.dPressure;
        case LocoFieldKey::GrateArea:
            return &in.dGrateArea;
        case LocoFieldKey::TubeLength:
            return &in.dTubeLength;
        case LocoFieldKey::TubeBore:
            return &in.dTubeBore;
        case LocoFieldKey::FlueCount:
            return &in.dFlueCount;
        case LocoFieldKey::FlueBore:
            return &in.dFlueBore;
        case LocoFieldKey::PassesPerFlue:
            return &in.dPassesPerFlue;
        case LocoFieldKey::ElementOD:
            return &in.dElementOD;
        case LocoFieldKey::FireboxArea:
            return &in.dFireboxArea;
        case LocoFieldKey::ChokeDia:
            return &in.dChokeDia;
        case LocoFieldKey::NozzleDia:
            return &in.dNozzleDia;
        case LocoFieldKey::NozzleToChoke:
            return &in.dNozzleToChoke;
        default:
            return nullptr;  // no field of the boiler's
    }
}

double *FiringField(BoilerInputs_t &in, FiringInput firing) {
    switch (firing) {
        case FIRING_COAL:
            return &in.dCoalSize;
        case FIRING_DEPTH:
            return &in.dFirebedDepth;
        case FIRING_CV:
            return &in.dCalorificValue;
        case FIRING_RATIO:
            return &in.dGasFireRatio;
        case FIRING_EXCESS:
            return &in.dExcessAir;
        case FIRING_LOADING:
            return &in.dGrateLoading;
        case FIRING_INPUTS:
            break;
    }
    return nullptr;
}

}  // namespace

void SetBoilerInput(BoilerInputs_t &in, const BoilerInput &input, double value) {
    if (input.fromRecord && input.field == LocoFieldKey::Tubes) {
        in.nTubes = ToCount(value);
        return;
    }
    double *field = input.fromRecord ? RecordField(in, input.field) : FiringField(in, input.firing);
    if (field != nullptr) {
        *field = value;
    }
}
