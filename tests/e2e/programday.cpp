// Loaded into the program by the end-to-end tests (LD_PRELOAD): its time() starts at ten in the
// morning of the day that KORVEL_PROGRAM_DAY names (YYYY-MM-DD, local time) and runs on from
// there. Only time() moves, which dates a report: the clocks that the program's waits and the
// X server's events go by stay as they are.
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

std::time_t RealNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

// The seconds to add to the real clock; 0 without a day, or with one that does not read.
std::time_t DayOffset() {
    int year = 0, month = 0, day = 0;
    const char *text = std::getenv("KORVEL_PROGRAM_DAY");
    if (text == nullptr || std::sscanf(text, "%4d-%2d-%2d", &year, &month, &day) != 3) {
        return 0;
    }
    std::tm morning{};
    morning.tm_year = year - 1900;
    morning.tm_mon = month - 1;
    morning.tm_mday = day;
    morning.tm_hour = 10;
    morning.tm_isdst = -1;
    const std::time_t start = std::mktime(&morning);
    return start == static_cast<std::time_t>(-1) ? 0 : start - RealNow();
}

}  // namespace

extern "C" std::time_t time(std::time_t *result) {
    static const std::time_t offset = DayOffset();
    const std::time_t now = RealNow() + offset;
    if (result != nullptr) {
        *result = now;
    }
    return now;
}
