#pragma once
// The wait before asking the network again after loads that did not fill:
// the first wait after one failure, doubling with each further failure in a
// row up to the longest; a fill starts it over. A device that is offline,
// or that no advert fills, asks a few times in its first minute and then
// once every couple of minutes, never once a second for as long as it runs.
#include <algorithm>
#include <cmath>

namespace eng {

/// The wait before a failed load is asked for again, doubling up to a longest.
struct LoadBackoff {
    int failures = 0;  // in a row, since the last fill

    /// The wait after one more failure.
    double failed(double first, double longest) {
        double wait = std::min(first * std::pow(2.0, std::min(failures, 30)), longest);
        ++failures;
        return wait;
    }
    /// A load filled: the next failure waits the first time again.
    void filled() { failures = 0; }
};

}  // namespace eng
