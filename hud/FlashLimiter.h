#pragma once
// Keeps a full-screen overlay within the common photosensitivity guideline: no more than three
// flashes in any one second. A flash is a rise of the overlay's alpha by kFlashStep or more from
// the lowest point since the last one fell back by as much; once three have started within the
// last second, the alpha is held just below the next flash's threshold until the oldest is a
// second old. Slow changes (the Gloamer coming closer) pass unchanged. Plain logic, no GL.
#include <deque>

class FlashLimiter {
public:
    // A change of a tenth of the overlay's full strength counts, as a tenth of the luminance does
    // for the guideline.
    static constexpr float kFlashStep = 0.1f;
    static constexpr int kMaxFlashesPerSecond = 3;

    // The alpha to draw this frame for the one wanted, dt seconds after the previous frame.
    float filter(float wanted, float dt);
    void reset() { *this = FlashLimiter(); }

private:
    double time_ = 0.0;
    // When each flash of the last second started.
    std::deque<double> flashes_;
    // Looking for a rise from trough_ (true), or for a fall from peak_ before the next can start.
    bool armed_ = true;
    float trough_ = 0.0f;
    float peak_ = 0.0f;
};
