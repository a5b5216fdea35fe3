/*
 * Keeps one replaceable clock function; Today calls it when set and otherwise reads the system's
 * local date.
 */
#include "common/clock.h"

#include <utility>

namespace common {
namespace {

Clock& CurrentClock() {
    static Clock clock;
    return clock;
}

} // namespace

QDate Today() {
    return CurrentClock() ? CurrentClock()() : QDate::currentDate();
}

Clock SetClock(Clock clock) {
    return std::exchange(CurrentClock(), std::move(clock));
}

} // namespace common
