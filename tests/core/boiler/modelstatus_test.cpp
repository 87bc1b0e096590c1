// The user's texts of the model outcomes.
#include "modelstatus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "firebed.h"
#include "firebox.h"

namespace {

// Must name the highest status code: the loop below ends here, and the code after it is taken as
// an unknown one.
constexpr ModelStatus LAST_STATUS = MODEL_TUBE_BORE_ZERO;

TEST(ModelFailureTextTest, EveryOutcomeHasASentenceOfItsOwn) {
    // The text for a code past the last, which a real outcome gets only if it has no text of its
    // own.
    const std::string fallback = ModelFailureText(static_cast<ModelStatus>(LAST_STATUS + 1));
    std::set<std::string> texts;
    for (int code = MODEL_OK; code <= LAST_STATUS; ++code) {
        const std::string text = ModelFailureText(static_cast<ModelStatus>(code));
        SCOPED_TRACE(text);
        EXPECT_NE(text, fallback);
        EXPECT_EQ(text.back(), '.');
        // insert reports false for a text already in the set, so two outcomes sharing a sentence
        // fail here.
        EXPECT_TRUE(texts.insert(text).second);
    }
}

// " 100 steps", built by appending: GCC 12 at -O3 reports a false overlap for "text" + string.
std::string CountPhrase(int count, const char *unit) {
    std::string phrase(" ");
    phrase += std::to_string(count);
    phrase += ' ';
    phrase += unit;
    return phrase;
}

// The leading space in the phrase keeps a limit of 100 from matching inside "1100 steps".
TEST(ModelFailureTextTest, IterationLimitsAreTheOnesTheModelsUse) {
    EXPECT_THAT(ModelFailureText(MODEL_FIRE_NOT_SETTLED),
                testing::HasSubstr(CountPhrase(FIREBED_STEP_LIMIT, "steps")));
    EXPECT_THAT(ModelFailureText(MODEL_FIREBOX_NOT_SETTLED),
                testing::HasSubstr(CountPhrase(FIREBOX_PASS_LIMIT, "passes")));
}

}  // namespace
