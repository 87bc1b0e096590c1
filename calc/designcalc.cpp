// One design through the boiler and tractive effort calculations, its values read as the
// dialogs read them from the locomotive data dialog's fields.
#include "designcalc.h"

#include "designfile.h"
#include "fieldtext.h"
#include "locofields.h"
#include "modelstatus.h"
#include "selectdl.h"
#include "tractcalc.h"

#include <cstring>
#include <vector>

namespace {

struct RequiredField {
    INT16 id;
    const char *label;  // the locomotive data dialog's label
};

// The fields each calculation cannot do without, in the order it reads them.
constexpr RequiredField BOILER_REQUIRED[] = {
    {IDC_PRESSURE, "Working steam pressure"}, {IDC_GRATEAREA, "Grate area"},
    {IDC_TUBES, "Number of firetubes"},       {IDC_TUBELENGTH, "Length of firetubes"},
    {IDC_TUBEBORE, "I/Dia of firetubes"},     {IDC_FIREBOXAREA, "Firebox surface area"},
    {IDC_CHOKEDIA, "Chimney choke diameter"}, {IDC_NOZZLEDIA, "Blast nozzle diameter"},
};
constexpr RequiredField TRACTIVE_REQUIRED[] = {
    {IDC_PRESSURE, "Working steam pressure"}, {IDC_DRIVINGWHEELDIA, "Driving wheel diameter"},
    {IDC_CYLINDERS, "Number of cylinders"},   {IDC_CYLINDERBORE, "Cylinder diameter"},
    {IDC_PISTONSTROKE, "Piston stroke"},
};
// Firing data that the calculation needs: a coal size and firebed thickness as the dialog
// requires, and a calorific value and grate loading without which no heat is released and no
// gas flows.
constexpr FiringInput FIRING_REQUIRED[] = {FIRING_COAL, FIRING_DEPTH, FIRING_CV, FIRING_LOADING};

// The value of field id as the locomotive data dialog shows it, read back from that text.
double ShownValue(const LocoRecord &record, INT16 id) {
    return ShownRecordValue(record, id);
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

    const ModelStatus status = CalculateBoilerPerformance();
    if (status != MODEL_OK) {
        result.error = ModelFailureText(status);
        return;
    }
    ShownBoilerResult shown[SHOWN_BOILER_RESULTS];
    GetShownBoilerResults(BoilerResults, shown);
    for (const ShownBoilerResult &one : shown) {
        for (int c = 0; c < SHOWN_BOILER_RESULTS; ++c) {
            if (BOILER_COLUMNS[c].nControl == one.nControl) {
                result.boiler[c] = Shown(one.dValue, one.nDecimals);
                result.boilerValues[c] = one.dValue;
            }
        }
    }
    result.boilerDone = true;
    result.steam = {true, "", BoilerResults.dEvaporation * LB_PER_HR_PER_KG_PER_S,
                    BoilerInputs.dSatTemp, BoilerResults.dSteamEnthalpy};
}

// The tractive effort, which no firing data enters.
void CalculateTractive(const LocoRecord &record, DesignInputs &design) {
    std::vector<const char *> missing;
    for (const RequiredField &field : TRACTIVE_REQUIRED) {
        if (ShownValue(record, field.id) == 0) {
            missing.push_back(field.label);
        }
    }
    if (!missing.empty()) {
        design.errorTractive = MissingText(missing);
        return;
    }
    const double mep = MeanEffectivePressure(ShownValue(record, IDC_PRESSURE));
    const double effort = NominalTractiveEffort(
        ShownValue(record, IDC_CYLINDERS), ShownValue(record, IDC_CYLINDERBORE),
        ShownValue(record, IDC_PISTONSTROKE), ShownValue(record, IDC_DRIVINGWHEELDIA), mep);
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
    in.dPressure = ShownValue(record, IDC_PRESSURE);
    in.dGrateArea = ShownValue(record, IDC_GRATEAREA);
    in.nTubes = static_cast<int16_t>(ShownValue(record, IDC_TUBES));
    in.dTubeLength = ShownValue(record, IDC_TUBELENGTH);
    in.dTubeBore = ShownValue(record, IDC_TUBEBORE);
    in.dFlueCount = ShownValue(record, IDC_FLUECOUNT);
    in.dFlueBore = ShownValue(record, IDC_FLUEBORE);
    in.dPassesPerFlue = ShownValue(record, IDC_PASSESPERFLUE);
    in.dElementOD = ShownValue(record, IDC_ELEMENTOD);
    in.dFireboxArea = ShownValue(record, IDC_FIREBOXAREA);
    in.dChokeDia = ShownValue(record, IDC_CHOKEDIA);
    in.dNozzleDia = ShownValue(record, IDC_NOZZLEDIA);
    in.dNozzleToChoke = ShownValue(record, IDC_NOZZLETOCHOKE);
    for (const RequiredField &field : BOILER_REQUIRED) {
        if (ShownValue(record, field.id) == 0) {
            design.boilerMissing.push_back(field.label);
        }
    }
    CalculateTractive(record, design);
    return design;
}

DesignResult CalculateDesign(const DesignInputs &design, const FiringData &firing) {
    DesignResult result;
    result.name = design.name;
    result.firing = firing;
    CalculateBoiler(design, result);
    result.tractiveDone = design.tractiveDone;
    result.errorTractive = design.errorTractive;
    result.mep = design.mep;
    result.tractiveEffort = design.tractiveEffort;
    return result;
}

DesignResult CalculateDesign(const LocoRecord &record, const FiringData &firing) {
    return CalculateDesign(ReadDesignInputs(record), firing);
}
