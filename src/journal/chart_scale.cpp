#include "journal/chart_scale.h"

#include <algorithm>
#include <cmath>

namespace journal {

AxisScale FlowAxis(double lowest, double highest, int maxSteps) {
    maxSteps = std::max(maxSteps, 1);
    if (!(highest > 0) || !std::isfinite(highest))
        highest = 1;
    if (!std::isfinite(lowest))
        lowest = 0;
    lowest = std::clamp(std::min(lowest, highest * 0.75), 0.0, highest);
    // A hair of tolerance: 2.6 / 0.2 is 13.000000000000002 in binary.
    constexpr double Tolerance = 1e-9;
    // The smallest round step that covers the span in maxSteps steps.
    double power = std::pow(10.0, std::floor(std::log10((highest - lowest) / maxSteps)));
    for (;;) {
        for (const int factor : {1, 2, 5}) {
            const double step = factor * power;
            const double first = std::floor(lowest / step + Tolerance);
            const double last = std::ceil(highest / step - Tolerance);
            if (last - first <= maxSteps) {
                const int decimals =
                    std::max(0, static_cast<int>(-std::floor(std::log10(step) + Tolerance)));
                // Rounded to what the labels show, so that 3 × 0.05 is 0.15 and no more.
                const double unit = std::pow(10.0, decimals);
                auto round = [unit](double value) { return std::round(value * unit) / unit; };
                return {round(first * step), round(last * step), round(step), decimals};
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
