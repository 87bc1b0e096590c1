// One design through the boiler and tractive effort calculations, its values read as the
// dialogs read them from the locomotive data dialog's fields.
#include "designcalc.h"

#include "designfile.h"
#include "fieldtext.h"
#include "locofields.h"
#include "modelstatus.h"
#include "tractcalc.h"

#include <cstring>
#include <vector>

namespace {

using K = LocoFieldKey;

struct RequiredField {
    K key;
    const char *label;  // the locomotive data dialog's label
};

// The fields each calculation cannot do without, in the order it reads them.
constexpr RequiredField BOILER_REQUIRED[] = {
    {K::Pressure, "Working steam pressure"}, {K::GrateArea, "Grate area"},
    {K::Tubes, "Number of firetubes"},       {K::TubeLength, "Length of firetubes"},
    {K::TubeBore, "I/Dia of firetubes"},     {K::FireboxArea, "Firebox surface area"},
    {K::ChokeDia, "Chimney choke diameter"}, {K::NozzleDia, "Blast nozzle diameter"},
};
constexpr RequiredField TRACTIVE_REQUIRED[] = {
    {K::Pressure, "Working steam pressure"}, {K::DrivingWheelDia, "Driving wheel diameter"},
    {K::Cylinders, "Number of cylinders"},   {K::CylinderBore, "Cylinder diameter"},
    {K::PistonStroke, "Piston stroke"},
};
// Firing data that the calculation needs: a coal size and firebed thickness as the dialog
// requires, and a calorific value and grate loading without which no heat is released and no
// gas flows.
constexpr FiringInput FIRING_REQUIRED[] = {FIRING_COAL, FIRING_DEPTH, FIRING_CV, FIRING_LOADING};

// The value of the field as the locomotive data dialog shows it, read back from that text.
double ShownValue(const LocoRecord &record, K key) {
    return ShownRecordValue(record, key);
}

std::string MissingText(const std::vector<const char *> &labels) {
    std::string text = "Data missing at ";
    for (size_t i = 0; i < labels.size(); ++i) {
        text += (i > 0 ? ", " : "") + std::string(labels[i]);
    }
    return text;
}

std::string Shown(double value, INT16 decimals) {
    char text[FIELD_TEXT_SIZE];
    FormatFieldNumber(value, decimals, text);
    return text;
}

// BoilerInputs as the boiler dialog's driver fills it: the design's dimensions, then its firing
// data field by field in the dialog's order. The saturation temperature is the steam table's,
// which the models write themselves.
void FillBoilerInputs(const DesignInputs &design, const FiringData &firing) {
    BoilerInputs_t &in = BoilerInputs;
    const double satTemp = in.dSatTemp;
    in = design.boiler;
    in.dSatTemp = satTemp;
    in.dCoalSize = firing[FIRING_COAL].value;
    in.dFirebedDepth = firing[FIRING_DEPTH].value;
    in.dCalorificValue = firing[FIRING_CV].value;
    in.dGasFireRatio = firing[FIRING_RATIO].value;
    in.dExcessAir = firing[FIRING_EXCESS].value;
    in.dGrateLoading = firing[FIRING_LOADING].value;
}

void CalculateBoiler(const DesignInputs &design, DesignResult &result) {
    FillBoilerInputs(design, result.firing);
    std::vector<const char *> missing = design.boilerMissing;
    for (FiringInput input : FIRING_REQUIRED) {
        if (result.firing[input].value == 0) {
            missing.push_back(FIRING_INPUT_INFO[input].label);
        }
    }
    if (!missing.empty()) {
        result.error = MissingText(missing);
        return;
    }

    if (result.model == BoilerModel::Superheater) {
        if (CalculateSuperheaterPerformance() != SUPERHEATER_OK) {
            result.error = SuperheaterError;
            return;
        }
        ShownSuperheaterResult shown[SHOWN_SUPERHEATER_RESULTS];
        GetShownSuperheaterResults(SuperheaterResults, shown);
        for (int c = 0; c < SHOWN_SUPERHEATER_RESULTS; ++c) {
            result.boiler[c] = Shown(shown[c].dValue, shown[c].nDecimals);
            result.boilerValues[c] = shown[c].dValue;
        }
        result.boilerDone = true;
        return;
    }
    const ModelStatus status = CalculateBoilerPerformance();
    if (status != MODEL_OK) {
        result.error = ModelFailureText(status);
        return;
    }
    ShownBoilerResult shown[SHOWN_BOILER_RESULTS];
    GetShownBoilerResults(BoilerResults, shown);
    for (const ShownBoilerResult &one : shown) {
        for (int c = 0; c < SHOWN_BOILER_RESULTS; ++c) {
            if (BOILER_COLUMNS[c].result == one.key) {
                result.boiler[c] = Shown(one.dValue, one.nDecimals);
                result.boilerValues[c] = one.dValue;
            }
        }
    }
    result.boilerDone = true;
}

// The tractive effort, which no firing data enters.
void CalculateTractive(const LocoRecord &record, DesignInputs &design) {
    std::vector<const char *> missing;
    for (const RequiredField &field : TRACTIVE_REQUIRED) {
        if (ShownValue(record, field.key) == 0) {
            missing.push_back(field.label);
        }
    }
    if (!missing.empty()) {
        design.errorTractive = MissingText(missing);
        return;
    }
    const double mep = MeanEffectivePressure(ShownValue(record, K::Pressure));
    const double effort = NominalTractiveEffort(
        ShownValue(record, K::Cylinders), ShownValue(record, K::CylinderBore),
        ShownValue(record, K::PistonStroke), ShownValue(record, K::DrivingWheelDia), mep);
    if (!AllFinite({mep, effort})) {
        design.errorTractive = "The tractive effort cannot be worked out from these data.";
        return;
    }
    design.mep = Shown(mep, 1);
    design.tractiveEffort = Shown(effort, 1);
    design.tractiveDone = true;
}

}  // namespace

DesignInputs ReadDesignInputs(const LocoRecord &record) {
    DesignInputs design;
    design.name = DesignName(record);
    BoilerInputs_t &in = design.boiler;
    std::memcpy(in.szName, record.szName, LocoNameLength(record.szName));
    in.dPressure = ShownValue(record, K::Pressure);
    in.dGrateArea = ShownValue(record, K::GrateArea);
    in.nTubes = static_cast<int16_t>(ShownValue(record, K::Tubes));
    in.dTubeLength = ShownValue(record, K::TubeLength);
    in.dTubeBore = ShownValue(record, K::TubeBore);
    in.dFlueCount = ShownValue(record, K::FlueCount);
    in.dFlueBore = ShownValue(record, K::FlueBore);
    in.dPassesPerFlue = ShownValue(record, K::PassesPerFlue);
    in.dElementOD = ShownValue(record, K::ElementOD);
    in.dFireboxArea = ShownValue(record, K::FireboxArea);
    in.dChokeDia = ShownValue(record, K::ChokeDia);
    in.dNozzleDia = ShownValue(record, K::NozzleDia);
    in.dNozzleToChoke = ShownValue(record, K::NozzleToChoke);
    for (const RequiredField &field : BOILER_REQUIRED) {
        if (ShownValue(record, field.key) == 0) {
            design.boilerMissing.push_back(field.label);
        }
    }
    CalculateTractive(record, design);
    return design;
}

DesignResult CalculateDesign(const DesignInputs &design, const FiringData &firing,
                             BoilerModel model) {
    DesignResult result;
    result.name = design.name;
    result.firing = firing;
    result.model = model;
    CalculateBoiler(design, result);
    result.tractiveDone = design.tractiveDone;
    result.errorTractive = design.errorTractive;
    result.mep = design.mep;
    result.tractiveEffort = design.tractiveEffort;
    return result;
}

DesignResult CalculateDesign(const LocoRecord &record, const FiringData &firing,
                             BoilerModel model) {
    return CalculateDesign(ReadDesignInputs(record), firing, model);
}

const BoilerColumnSet &ColumnsOf(BoilerModel model) {
    static const BoilerColumnSet TUBES = {"tubes",
                                          SHOWN_BOILER_RESULTS,
                                          COLUMN_EVAPORATION,
                                          COLUMN_EFFICIENCY,
                                          COLUMN_SMOKEBOX_VACUUM,
                                          COLUMN_DRAUGHT,
                                          -1};
    static const BoilerColumnSet SUPERHEATER = {"superheater", SHOWN_SUPERHEATER_RESULTS, 0, 6,
                                                10, 11, 1};
    return model == BoilerModel::Superheater ? SUPERHEATER : TUBES;
}

const char *BoilerColumnKey(BoilerModel model, int c) {
    return model == BoilerModel::Superheater ? SUPERHEATER_COLUMNS[c].key : BOILER_COLUMNS[c].key;
}

const char *BoilerColumnHeading(BoilerModel model, int c) {
    return model == BoilerModel::Superheater ? SUPERHEATER_COLUMNS[c].heading
                                             : BOILER_COLUMNS[c].heading;
}

const char *BoilerColumnUnit(BoilerModel model, int c) {
    return model == BoilerModel::Superheater ? SUPERHEATER_COLUMNS[c].unit
                                             : BOILER_COLUMNS[c].unit;
}
