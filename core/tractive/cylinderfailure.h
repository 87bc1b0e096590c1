// The failure that ends a design's cylinder calculation, with the message that tells the user.
#pragma once

#include <stdexcept>
#include <string>

// Thrown inside the cylinder model wherever a failure arises; the road calculation catches it
// and shows its message in place of the design's figures.
class CylinderFailure : public std::runtime_error {
public:
    explicit CylinderFailure(const std::string &message) : std::runtime_error(message) {}
};

// A number as the messages write it: the shortest decimal that reads back to the same double,
// ".0" after a whole number; nan, inf and -inf as they are.
std::string MessageNumber(double value);
// A number with a fixed count of decimals, as printf's %.*f writes it.
std::string FixedNumber(double value, int decimals);
