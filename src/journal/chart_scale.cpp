#include "journal/chart_scale.h"

#include <algorithm>
#include <cmath>

namespace journal {

AxisScale FlowAxis(double highest, int maxSteps) {
    maxSteps = std::max(maxSteps, 1);
    if (!(highest > 0) || !std::isfinite(highest))
        highest = 1;
    // The smallest round step that covers the highest flow in maxSteps steps.
    const double rough = highest / maxSteps;
    double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (;;) {
        for (const int factor : {1, 2, 5}) {
            const double step = factor * power;
            // A hair of tolerance: 2.6 / 0.2 is 13.000000000000002 in binary.
            const double steps = std::ceil(highest / step - 1e-9);
            if (steps <= maxSteps) {
                const int decimals =
                    std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
                // Rounded to what the labels show, so that 3 × 0.05 is 0.15 and no more.
                const double unit = std::pow(10.0, decimals);
                return {std::round(steps * step * unit) / unit, std::round(step * unit) / unit,
                        decimals};
            }
        }
        power *= 10;
    }
}

int LabelStride(int count, int fits) {
    if (fits <= 0)
        return std::max(count, 1);
    if (count <= fits)
        return 1;
    return (count + fits - 1) / fits;
}

} // namespace journal
