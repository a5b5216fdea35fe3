#pragma once

// The flow axis of a fire cock's history: from zero to a round value at or above the highest
// flow, in steps of 1, 2 or 5 times a power of ten, so that its labels read "0", "0,5", "1" …
namespace journal {

struct AxisScale {
    double top = 1;
    double step = 1;
    int decimals = 0; // what the labels need to tell the steps apart
    friend bool operator==(const AxisScale&, const AxisScale&) = default;
};

// At most `maxSteps` steps (at least one); `highest` at or below zero gives 0 … 1.
AxisScale FlowAxis(double highest, int maxSteps);

// Which of `count` labels to write when only `fits` fit side by side: every stride-th, the
// first always; 1 when all fit.
int LabelStride(int count, int fits);

} // namespace journal
