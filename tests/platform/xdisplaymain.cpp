// The main() of the layer's tests on a window system: starts an X server of their own (and
// openbox, when built for it), then the layer in test mode on it.
#include "program.h"
#include "win16test.h"
#include "xdisplay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class FreshStart : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo &) override { win16test::Reset(); }
};

}  // namespace

int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    std::string why;
    if (!xdisplay::Start(KORVEL_TEST_WINDOW_MANAGER != 0, &why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        xdisplay::Stop();
        return 1;
    }
    win16test::InitOnDisplay(argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
    const int result = RUN_ALL_TESTS();
    win16test::Reset();
    platform::ShutDown();
    xdisplay::Stop();
    return result;
}
