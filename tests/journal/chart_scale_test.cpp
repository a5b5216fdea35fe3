#include "journal/chart_scale.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace journal {
namespace {

struct AxisCase {
    const char* name;
    double highest;
    int maxSteps;
    AxisScale scale;
    friend void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.name; }
};

class Axis : public testing::TestWithParam<AxisCase> {};

TEST_P(Axis, RoundStepsCoveringTheHighestFlow) {
    const AxisScale scale = FlowAxis(GetParam().highest, GetParam().maxSteps);
    EXPECT_EQ(scale, GetParam().scale);
    EXPECT_GE(scale.top, GetParam().highest);
    EXPECT_LE(scale.top / scale.step, std::max(GetParam().maxSteps, 1) + 1e-9); // none: one
}

INSTANTIATE_TEST_SUITE_P(Flows, Axis,
                         testing::Values(AxisCase{"TypicalJet", 2.8, 6, {3, 0.5, 1}},
                                         AxisCase{"ExactlyOnAStep", 2.6, 13, {2.6, 0.2, 1}},
                                         AxisCase{"FewSteps", 2.8, 2, {4, 2, 0}},
                                         AxisCase{"OneStep", 2.8, 1, {5, 5, 0}},
                                         AxisCase{"BigFlow", 14.3, 5, {15, 5, 0}},
                                         AxisCase{"SmallFlow", 0.12, 4, {0.15, 0.05, 2}},
                                         AxisCase{"NoFlowAtAll", 0, 5, {1, 0.2, 1}},
                                         AxisCase{"NoRoomForSteps", 2.5, 0, {5, 5, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LabelStride, EveryLabelWhereAllFitAndNeverMoreThanFit) {
    EXPECT_EQ(LabelStride(1, 1), 1);
    EXPECT_EQ(LabelStride(10, 10), 1);
    EXPECT_EQ(LabelStride(10, 4), 3); // 1st, 4th, 7th, 10th
    EXPECT_EQ(LabelStride(10, 3), 4); // 1st, 5th, 9th
    EXPECT_EQ(LabelStride(40, 0), 40);
    for (int count = 1; count < 60; ++count)
        for (int fits = 1; fits < 20; ++fits) {
            const int stride = LabelStride(count, fits);
            EXPECT_LE((count + stride - 1) / stride, fits) << count << " in " << fits;
        }
}

} // namespace
} // namespace journal
