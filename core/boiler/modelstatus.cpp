// The user's texts for the outcomes of the boiler models.
#include "modelstatus.h"

// Turns a boiler model's status into one fixed sentence for the user. The texts are string
// literals, so the pointer stays valid for the whole run and the caller must not free it. Each
// enumerator has its own case and there is no default, which lets a compiler that checks switches
// over enums warn when a new status has no text.
const char *ModelFailureText(ModelStatus status) {
    switch (status) {
        case MODEL_OK:
            return "The calculation is complete.";
        // The limits quoted in these texts (100 steps here, 1000 passes and 32768 bores below) are
        // plain words, tied to no constant, so a changed limit needs its sentence changed too.
        case MODEL_FIRE_NOT_SETTLED:
            return "The fire temperature did not settle within 100 steps.";
        case MODEL_FIRE_NOT_FINITE:
            return "The fire temperature cannot be worked out from these firing data.";
        case MODEL_GRATE_AREA_NOT_POSITIVE:
            return "The grate area must be greater than zero.";
        case MODEL_FIREBOX_AREA_TOO_SMALL:
            return "The firebox surface area must be larger than the grate area.";
        case MODEL_GAS_FLOW_NOT_POSITIVE:
            return "The flue gas flow is zero or negative: check the grate loading and the "
                   "excess air.";
        // LookupSteam returns 0 beyond either end of the table, so only separate statuses can tell
        // the user which way the pressure is out.
        case MODEL_STEAM_ABOVE_TABLE:
            return "The working pressure is above the range of the steam table.";
        case MODEL_STEAM_BELOW_TABLE:
            return "The working pressure is below the range of the steam table.";
        // The name repeats the literal that LookupSteam passes to LoadSteamTable; the two must
        // stay the same.
        case MODEL_STEAM_TABLE_UNREADABLE:
            return "The steam table file binpstm.bin cannot be read.";
        case MODEL_FIRE_GAS_TOO_COOL:
            return "The gas leaving the fire is at 100 deg C or less.";
        case MODEL_FIREBOX_GAS_BELOW_STEAM:
            return "The mean gas temperature in the firebox is not above the steam temperature.";
        case MODEL_FIREBOX_NOT_SETTLED:
            return "The gas temperature into the tubes did not settle within 1000 passes.";
        case MODEL_FIREBOX_NOT_FINITE:
            return "The gas temperature into the tubes cannot be worked out from these data.";
        case MODEL_TUBES_TOO_LONG:
            return "The firetubes must be shorter than 32768 times their bore.";
        case MODEL_TUBES_NO_STEP:
            return "The firetube length and bore have opposite signs.";
        case MODEL_TUBES_NOT_FINITE:
            return "The smokebox gas temperature cannot be worked out from these data.";
        case MODEL_GAS_LOSSES_NOT_FINITE:
            return "The gas pressure losses cannot be worked out from these data.";
        case MODEL_DRAUGHT_NOT_FINITE:
            return "The front-end draught cannot be worked out from these data.";
        case MODEL_BLASTPIPE_NOT_FINITE:
            return "The blastpipe pressure cannot be worked out from these data.";
        case MODEL_INPUT_NOT_A_NUMBER:
            return "A value the calculation starts from is not a number.";
        case MODEL_TUBE_BORE_ZERO:
            return "The bore of the firetubes is 0.";
    }
    // Reached only by a value that is no enumerator, such as a cast integer; it keeps the result
    // from being null.
    return "The boiler calculation failed.";
}
