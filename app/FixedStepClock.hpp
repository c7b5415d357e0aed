#pragma once

// Turns the real time between drawn frames into whole game steps of 1/60 s, keeping
// the remainder for the next frame. The design's per-frame rules (glide factors, the
// wheel's degrees per frame) assume 60 steps a second, so a 30, 60 or 144 Hz screen
// plays as a headless run does: several steps or none per drawn frame.
class FixedStepClock {
  public:
    static constexpr float kStep = 1.0f / 60.0f;
    // A long stall (a dragged window, a debugger) catches up at most this many steps
    // instead of flinging the game forward.
    static constexpr int kMaxSteps = 6;

    // Steps due after `seconds` more of real time.
    int Advance(float seconds);
    // Real time until the next step is due.
    float UntilNext() const { return kStep - owed_; }

  private:
    float owed_ = 0;
};
