// The outcome of a boiler model: MODEL_OK, or the reason why it could not finish, with the text
// that tells the user.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>

// A model that returns anything but MODEL_OK has written none of its results.
enum ModelStatus : int16_t {
    MODEL_OK = 0,
    MODEL_FIRE_NOT_SETTLED,
    MODEL_FIRE_NOT_FINITE,
    MODEL_GRATE_AREA_NOT_POSITIVE,
    MODEL_FIREBOX_AREA_TOO_SMALL,
    MODEL_GAS_FLOW_NOT_POSITIVE,
    MODEL_STEAM_ABOVE_TABLE,
    MODEL_STEAM_BELOW_TABLE,
    MODEL_STEAM_TABLE_UNREADABLE,
    MODEL_FIRE_GAS_TOO_COOL,
    MODEL_FIREBOX_GAS_BELOW_STEAM,
    MODEL_FIREBOX_NOT_SETTLED,
    MODEL_FIREBOX_NOT_FINITE,
    MODEL_TUBES_TOO_LONG,
    MODEL_TUBES_NO_STEP,
    MODEL_TUBES_NOT_FINITE,
    MODEL_GAS_LOSSES_NOT_FINITE,
    MODEL_DRAUGHT_NOT_FINITE,
    MODEL_BLASTPIPE_NOT_FINITE,
    MODEL_INPUT_NOT_A_NUMBER,
    MODEL_TUBE_BORE_ZERO,
};

// One short sentence for the user; never null.
const char *ModelFailureText(ModelStatus status);

// TRUE when none of the values is infinite or not a number.
inline bool AllFinite(std::initializer_list<double> values) {
    for (double value : values) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    return true;
}
