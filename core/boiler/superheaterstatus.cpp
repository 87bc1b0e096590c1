// The user's texts for the failures of the superheater model.
#include "superheaterstatus.h"

// Maps each outcome of the superheater model to a fixed sentence for the user, by a plain switch
// without state. The texts are string literals, so the caller may keep the pointer and must not
// free it. CalculateSuperheaterPerformance copies the text into its error buffer, which cuts off
// anything beyond SUPERHEATER_ERROR_SIZE - 1 characters, so a new text should stay below that.
const char *SuperheaterFailureText(SuperheaterStatus status) {
    switch (status) {
        case SUPERHEATER_OK:
        case SUPERHEATER_NOT_POSITIVE:
        case SUPERHEATER_NEGATIVE:
            // The two input failures share this branch with success because their message needs a
            // field name and a value, which this function is not given.
            return "";
        case SUPERHEATER_NO_TUBES:
            return "number of firetubes must be at least 1";
        case SUPERHEATER_EXCESS_AIR:
            return "excess air must be above -100 %";
        case SUPERHEATER_FIREBOX_AREA:
            return "firebox area must exceed the grate area";
        case SUPERHEATER_FLUES_NO_BORE:
            return "flues need a bore";
        case SUPERHEATER_FIRE_NOT_SETTLED:
            return "fire temperature iteration does not settle in 99 steps";
        case SUPERHEATER_BELOW_TABLE:
            return "working pressure at or below the first row of the steam table";
        case SUPERHEATER_BEYOND_TABLE:
            return "working pressure beyond the steam table";
        case SUPERHEATER_FIRE_GAS_TOO_COOL:
            // Repeats the limit FIRE_GAS_FLOOR of the model; a change there has to be made here as
            // well.
            return "gas leaves the fire at 100 deg C or less";
        case SUPERHEATER_FIRE_GAS_BELOW_STEAM:
            return "gas leaves the fire below the saturation temperature";
        case SUPERHEATER_FIREBOX_NOT_SETTLED:
            return "firebox gas temperature iteration does not settle";
        case SUPERHEATER_FIREBOX_AT_STEAM:
            return "firebox gas cooled to the saturation temperature";
        case SUPERHEATER_FIREBOX_TAKES_ALL:
            return "the gas gives the firebox more heat than it carries (too little gas)";
        case SUPERHEATER_ELEMENTS_FILL_FLUES:
            return "superheater elements leave no gas area in the flues";
        case SUPERHEATER_PASSAGE_TOO_LONG:
            return "a passage is more than 100000 diameters long";
        case SUPERHEATER_BEYOND_PROPERTIES:
            // The 800 is the model's TOP_STEAM_TEMP, written out by hand.
            return "superheat would exceed 800 deg C, beyond the steam properties";
        case SUPERHEATER_ABOVE_GAS:
            return "the superheater would heat the steam above the gas entering the flues: far "
                   "more superheater than evaporation";
        case SUPERHEATER_ROOT_NOT_FOUND:
            return "a root search did not converge in 200 steps";
        case SUPERHEATER_NO_STEAM:
            return "the boiler raises no steam at this firing";
        case SUPERHEATER_FILM_NOT_SETTLED:
            return "steam flow and superheat do not settle";
        case SUPERHEATER_OUTSIDE_FRICTION_FIT:
            return "laminar gas flow beyond the friction law (Re d/L below 0.3)";
        case SUPERHEATER_STEAM_TABLE_UNREADABLE:
            return "the steam table file binpstm.bin cannot be read";
        case SUPERHEATER_NOT_FINITE:
            return "the figures cannot be worked out from these data";
    }
    // Reached only by a value that matches no case. With no default in the switch, compilers can
    // warn about an enumerator left out.
    return "the boiler calculation failed";
}
