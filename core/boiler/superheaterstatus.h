// The outcome of the superheater model: SUPERHEATER_OK, or the failure that ended it, with the
// text that tells the user.
#pragma once

#include <cstdint>

enum SuperheaterStatus : int16_t {
    SUPERHEATER_OK = 0,
    SUPERHEATER_NOT_POSITIVE,     // a required value not greater than 0
    SUPERHEATER_NO_TUBES,
    SUPERHEATER_EXCESS_AIR,
    SUPERHEATER_FIREBOX_AREA,
    SUPERHEATER_NEGATIVE,         // a superheater value below 0
    SUPERHEATER_FLUES_NO_BORE,
    SUPERHEATER_FIRE_NOT_SETTLED,
    SUPERHEATER_BELOW_TABLE,
    SUPERHEATER_BEYOND_TABLE,
    SUPERHEATER_FIRE_GAS_TOO_COOL,
    SUPERHEATER_FIRE_GAS_BELOW_STEAM,
    SUPERHEATER_FIREBOX_NOT_SETTLED,
    SUPERHEATER_FIREBOX_AT_STEAM,
    SUPERHEATER_FIREBOX_TAKES_ALL,
    SUPERHEATER_ELEMENTS_FILL_FLUES,
    SUPERHEATER_PASSAGE_TOO_LONG,
    SUPERHEATER_BEYOND_PROPERTIES,
    SUPERHEATER_ABOVE_GAS,
    SUPERHEATER_ROOT_NOT_FOUND,
    SUPERHEATER_NO_STEAM,
    SUPERHEATER_FILM_NOT_SETTLED,
    SUPERHEATER_OUTSIDE_FRICTION_FIT,
    SUPERHEATER_STEAM_TABLE_UNREADABLE,
    SUPERHEATER_NOT_FINITE,       // a value that is infinite or not a number
};

// The message of a failure that has one fixed text; "" for SUPERHEATER_OK and the two whose
// text names the value (SUPERHEATER_NOT_POSITIVE, SUPERHEATER_NEGATIVE).
const char *SuperheaterFailureText(SuperheaterStatus status);
