/*
 * Passes the wanted alpha through a two-state tracker: armed, it follows the lowest alpha until a
 * rise counts as a flash; disarmed, it follows the highest until a large enough fall arms it
 * again.
 */
#include "hud/FlashLimiter.h"

#include <algorithm>

float FlashLimiter::filter(float wanted, float dt) {
    time_ += static_cast<double>(std::max(dt, 0.0f));
    while (!flashes_.empty() && flashes_.front() <= time_ - 1.0) flashes_.pop_front();

    float shown = wanted;
    if (armed_ && shown - trough_ >= kFlashStep) {
        if (static_cast<int>(flashes_.size()) >= kMaxFlashesPerSecond) {
            // Just short of a flash: the overlay still follows, only not all the way up.
            shown = trough_ + kFlashStep * 0.9f;
        } else {
            flashes_.push_back(time_);
            armed_ = false;
            peak_ = shown;
        }
    }
    if (armed_) {
        // Uses the held value: with a trough of 0.2, a refused rise shows 0.29.
        trough_ = std::min(trough_, shown);
    } else {
        peak_ = std::max(peak_, shown);
        if (peak_ - shown >= kFlashStep) {
            armed_ = true;
            trough_ = shown;
        }
    }
    return shown;
}
