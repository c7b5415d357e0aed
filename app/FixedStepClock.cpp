#include "FixedStepClock.hpp"

int FixedStepClock::Advance(float seconds) {
    if (seconds > 0) owed_ += seconds;
    int steps = 0;
    // A hair of slack, so a 60 Hz frame of 16.66 ms is one step and not none.
    while (owed_ >= kStep * 0.999f && steps < kMaxSteps) {
        owed_ -= kStep;
        ++steps;
    }
    if (owed_ < 0) owed_ = 0;
    if (steps == kMaxSteps && owed_ > kStep) owed_ = 0;  // what a stall owes is dropped
    return steps;
}
