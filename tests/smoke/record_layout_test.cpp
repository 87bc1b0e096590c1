// The record layout compiles on this host and matches the file's size.
#include "locorecord.h"

#include <gtest/gtest.h>

TEST(RecordLayout, IsTheFileRecordSize) {
    EXPECT_EQ(sizeof(LocoRecord), 266u);
}
