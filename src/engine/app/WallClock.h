// The range of the wall clock. The kept files write dates with four-digit years ("YYYY-MM-DD")
// and times as seconds since 1970, so every wall-clock value the program uses lies from 1970 to
// the last second of the year 9999 (UTC): a later one would be written as a date no reader takes
// back, and converting a huge double to time_t is undefined.
#pragma once

#include <algorithm>
#include <ctime>

namespace engine {

inline constexpr double kLatestEpochSeconds = 253402300799.0;  // 9999-12-31 23:59:59 UTC

// The value brought into the range (not a number: 1970).
inline double boundedEpoch(double seconds) {
    if (!(seconds >= 0)) return 0;
    return std::min(seconds, kLatestEpochSeconds);
}

inline std::time_t toTimeT(double epochSeconds) { return static_cast<std::time_t>(boundedEpoch(epochSeconds)); }

}  // namespace engine
