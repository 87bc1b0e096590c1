// One design through the boiler and tractive effort calculations, its values read as the
// dialogs read them from the locomotive data dialog's fields.
#include "designcalc.h"

#include "boilerinputs.h"
#include "designfile.h"
#include "fieldtext.h"
#include "locofields.h"
#include "modelstatus.h"
#include "superheatermodel.h"
#include "tractcalc.h"

#include <cstring>
#include <vector>

namespace {

using K = LocoFieldKey;

// The locomotive data dialog's label of each field, which a message of what is missing names.
const char *FieldLabel(K key) {
    switch (key) {
        case K::Pressure:
            return "Working steam pressure";
        case K::GrateArea:
            return "Grate area";
        case K::Tubes:
            return "Number of firetubes";
        case K::TubeLength:
            return "Length of firetubes";
        case K::TubeBore:
            return "I/Dia of firetubes";
        case K::FlueCount:
            return "No. of superheater flues";
        case K::FlueBore:
            return "I/Dia of flues";
        case K::PassesPerFlue:
            return "No.of tubes passes / flue";
        case K::ElementOD:
            return "O/Dia of s/heater tubes";
        case K::FireboxArea:
            return "Firebox surface area";
        case K::Gauge:
            return "Gauge";
        case K::Cylinders:
            return "Number of cylinders";
        case K::CylinderBore:
            return "Cylinder diameter";
        case K::PistonStroke:
            return "Piston stroke";
        case K::DrivingWheelDia:
            return "Driving wheel diameter";
        case K::ChokeDia:
            return "Chimney choke diameter";
        case K::NozzleDia:
            return "Blast nozzle diameter";
        case K::NozzleToChoke:
            return "Nozzle to choke dim.";
        case K::AdhesiveWeight:
            return "Adhesive weight";
    }
    return "";
}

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
// data field by field in the dialog's order, with the labels of the required firing data that
// are 0 added to missing. The saturation temperature is the steam table's, which the models
// write themselves.
void FillBoilerInputs(const DesignInputs &design, const FiringData &firing,
                      std::vector<const char *> &missing) {
    BoilerInputs_t &in = BoilerInputs;
    const double satTemp = in.dSatTemp;
    in = design.boiler;
    in.dSatTemp = satTemp;
    for (const BoilerInput &input : BOILER_INPUTS) {
        if (input.fromRecord) {
            continue;
        }
        const double value = firing[input.firing].value;
        SetBoilerInput(in, input, value);
        if (input.required && value == 0) {
            missing.push_back(FIRING_INPUT_INFO[input.firing].label);
        }
    }
}

// The second model's evaporation and outlet steam, on the BoilerInputs of the first.
SteamSide CalculateSteamSide() {
    if (CalculateSuperheaterPerformance() != SUPERHEATER_OK) {
        return {false, SuperheaterError, 0, 0, 0};
    }
    const SuperheaterResults_t &r = SuperheaterResults;
    return {true, "", r.dEvaporation * LB_PER_HR_PER_KG_PER_S, r.dSteamTemp, r.dSteamEnthalpy};
}

void CalculateBoiler(const DesignInputs &design, DesignResult &result, bool withSteamSide) {
    std::vector<const char *> missing = design.boilerMissing;
    FillBoilerInputs(design, result.firing, missing);
    if (!missing.empty()) {
        result.error = MissingText(missing);
        return;
    }

    if (result.model == BoilerModel::Superheater) {
        // The steam side is this same model, calculated once.
        result.steam = CalculateSteamSide();
        if (!result.steam.done) {
            result.error = result.steam.error;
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
    if (withSteamSide) {
        result.steam = CalculateSteamSide();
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
    for (const K key : TRACTIVE_INPUTS) {
        if (ShownValue(record, key) == 0) {
            missing.push_back(FieldLabel(key));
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
    for (const BoilerInput &input : BOILER_INPUTS) {
        if (!input.fromRecord) {
            continue;
        }
        const double value = ShownValue(record, input.field);
        SetBoilerInput(in, input, value);
        if (input.required && value == 0) {
            design.boilerMissing.push_back(FieldLabel(input.field));
        }
    }
    CalculateTractive(record, design);
    return design;
}

DesignResult CalculateDesign(const DesignInputs &design, const FiringData &firing,
                             bool withSteamSide, BoilerModel model) {
    DesignResult result;
    result.name = design.name;
    result.firing = firing;
    result.model = model;
    CalculateBoiler(design, result, withSteamSide);
    result.tractiveDone = design.tractiveDone;
    result.errorTractive = design.errorTractive;
    result.mep = design.mep;
    result.tractiveEffort = design.tractiveEffort;
    return result;
}

DesignResult CalculateDesign(const LocoRecord &record, const FiringData &firing,
                             bool withSteamSide, BoilerModel model) {
    return CalculateDesign(ReadDesignInputs(record), firing, withSteamSide, model);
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
