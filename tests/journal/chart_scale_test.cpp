/*
 * Checks FlowAxis, which picks a round step with a bottom and top on it that cover the flows, and
 * LabelStride, which thins axis labels to fit. Each axis row must match exactly and also keep the
 * general rules: bottom at or below the lowest flow, top at or above the highest, and no more
 * steps than allowed. In every row the last value of the scale equals the decimal places its step
 * needs, as 2 for 0.05.
 */
#include "journal/chart_scale.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace journal {
namespace {

struct AxisCase {
    const char* name;
    double lowest, highest;
    int maxSteps;
    AxisScale scale;
    friend void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.name; }
};

class Axis : public testing::TestWithParam<AxisCase> {};

TEST_P(Axis, RoundStepsCoveringEveryFlow) {
    const AxisCase& c = GetParam();
    const AxisScale scale = FlowAxis(c.lowest, c.highest, c.maxSteps);
    EXPECT_EQ(scale, c.scale);
    // A negative lowest is held at zero here, so NegativeLowest expects the axis to start at 0.
    EXPECT_LE(scale.bottom, std::max(c.lowest, 0.0));
    EXPECT_GE(scale.top, c.highest);
    // Zero steps allowed counts as one, as NoRoomForSteps shows with a single step of 5; the small
    // tolerance absorbs division error, since (3.2 - 2) / 0.2 need not come out as exactly 6.
    EXPECT_LE((scale.top - scale.bottom) / scale.step, std::max(c.maxSteps, 1) + 1e-9); // none: one
}

// OneFlow: 2.5 less a quarter is 1.875, rounded down to the 0.2 step gives 1.8; LowestAboveHighest
// expects 1.5, which is the highest, 2, less a quarter.
INSTANTIATE_TEST_SUITE_P(Flows, Axis,
                         testing::Values(AxisCase{"TypicalFlows", 2.09, 3.045, 6, {2, 3.2, 0.2, 1}},
                                         AxisCase{"FromZero", 0, 2.8, 6, {0, 3, 0.5, 1}},
                                         AxisCase{"ExactlyOnAStep", 0, 2.6, 13, {0, 2.6, 0.2, 1}},
                                         AxisCase{"FewSteps", 0, 2.8, 2, {0, 4, 2, 0}},
                                         AxisCase{"OneStep", 0, 2.8, 1, {0, 5, 5, 0}},
                                         AxisCase{"BigFlow", 12, 14.3, 5, {10, 15, 1, 0}},
                                         AxisCase{"SmallFlow", 0, 0.12, 4, {0, 0.15, 0.05, 2}},
                                         // One flow alone, or all alike: a quarter of it below.
                                         AxisCase{"OneFlow", 2.5, 2.5, 6, {1.8, 2.6, 0.2, 1}},
                                         AxisCase{"NoFlowAtAll", 0, 0, 5, {0, 1, 0.2, 1}},
                                         AxisCase{"LowestAboveHighest", 3, 2, 5, {1.5, 2, 0.1, 1}},
                                         AxisCase{"NegativeLowest", -1, 2.5, 5, {0, 2.5, 0.5, 1}},
                                         AxisCase{"NoRoomForSteps", 0, 2.5, 0, {0, 5, 5, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// With stride k the labels fall on the 1st, the (1+k)th and so on; a fit of 0 gives a stride of
// the whole count, so only the first label shows.
TEST(LabelStride, EveryLabelWhereAllFitAndNeverMoreThanFit) {
    EXPECT_EQ(LabelStride(1, 1), 1);
    EXPECT_EQ(LabelStride(10, 10), 1);
    EXPECT_EQ(LabelStride(10, 4), 3); // 1st, 4th, 7th, 10th
    EXPECT_EQ(LabelStride(10, 3), 4); // 1st, 5th, 9th
    EXPECT_EQ(LabelStride(40, 0), 40);
    for (int count = 1; count < 60; ++count)
        for (int fits = 1; fits < 20; ++fits) {
            const int stride = LabelStride(count, fits);
            // Ceiling division counts the labels shown: 10 labels at stride 3 gives 12 / 3 = 4.
            EXPECT_LE((count + stride - 1) / stride, fits) << count << " in " << fits;
        }
}

} // namespace
} // namespace journal
