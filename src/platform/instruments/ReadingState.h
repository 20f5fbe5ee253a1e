#pragma once
// How fresh the value an instrument shows is. A drive reading that failed leaves the
// last value on show but marked, so the user never takes an old number for a live one;
// a value that cannot be computed at all (no scale, nothing selected) shows none.

#include <cmath>

namespace platform {

enum class ReadingState {
    Live,         // the value was just set
    Stale,        // the last value, kept on show after a failed reading
    Unavailable,  // no value to show
};

// The value an instrument shows and how fresh it is.
struct Reading {
    double value = 0.0;
    ReadingState state = ReadingState::Live;

    // A finite value becomes the live value; anything else (a scale that could not be
    // computed) keeps the last value and marks it unavailable.
    void take(double newValue)
    {
        if (std::isfinite(newValue)) {
            value = newValue;
            state = ReadingState::Live;
        } else {
            state = ReadingState::Unavailable;
        }
    }
};

}  // namespace platform
