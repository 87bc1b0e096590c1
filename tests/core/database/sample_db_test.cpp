// The committed sample database holds the designs of the sample tool, every byte.
#include "datafile_fixture.h"
#include "messagebox_double.h"
#include "sample_designs.h"

#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>

using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

using SampleDatabase = DataFileTest;

// Works on a copy of the sample file, through the program's own open, list and load commands. The
// names may be listed in any order.
TEST_F(SampleDatabase, ListsTheSampleDesignsAndLoadsEachWhole) {
    std::filesystem::copy_file(KORVEL_SAMPLE_DB, DATA_FILE);
    std::vector<std::string> names;
    for (const LocoRecord &design : SAMPLE_DESIGNS) {
        names.emplace_back(design.szName);
    }
    Command('I');
    EXPECT_EQ(Command('V'), std::ssize(SAMPLE_DESIGNS));
    EXPECT_THAT(ListedNames(), UnorderedElementsAreArray(names));

    // Comparing the whole record also covers the bytes behind each string's terminator, which a
    // comparison field by field would pass over.
    for (const LocoRecord &design : SAMPLE_DESIGNS) {
        Command('L', design.szName);
        EXPECT_EQ(std::memcmp(&recCurrent, &design, sizeof design), 0) << design.szName;
    }
    EXPECT_THAT(MessageBoxCalls(), IsEmpty());
}
