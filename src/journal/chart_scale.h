#pragma once

// The flow axis of a fire cock's history: from a round value at or below the lowest flow to one
// at or above the highest, in steps of 1, 2 or 5 times a power of ten, so that its labels read
// "2,0", "2,2" … and a flow falling by a tenth from one test to the next shows.
namespace journal {

struct AxisScale {
    double bottom = 0;
    double top = 1;
    double step = 1;
    int decimals = 0; // what the labels need to tell the steps apart
    friend bool operator==(const AxisScale&, const AxisScale&) = default;
};

// At most `maxSteps` steps (at least one). The axis spans at least a quarter of `highest`
// below it, so that nearly equal flows do not look far apart, and never goes below zero;
// `highest` at or below zero gives 0 … 1.
AxisScale FlowAxis(double lowest, double highest, int maxSteps);

// Which of `count` labels to write when only `fits` fit side by side: every stride-th, the
// first always; 1 when all fit.
int LabelStride(int count, int fits);

} // namespace journal
