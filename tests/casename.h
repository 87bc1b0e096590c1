// Names the cases of a parameter table after their `name` field, in the test names and wherever
// a case is printed.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case> &param) const {
        return param.param.name;
    }
};

namespace test_case {

// A test file brings this into the namespace of its cases with `using test_case::PrintTo;`.
template <class Case>
requires requires(const Case &c) {
    std::string(c.name);
}
void PrintTo(const Case &c, std::ostream *os) {
    *os << c.name;
}

}  // namespace test_case
