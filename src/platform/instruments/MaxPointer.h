#pragma once
// The highest reading since the last reset, as a gauge's maximum pointer holds it.
// Before the first reading there is none; the gauge then shows the pointer at the
// minimum of its scale.

#include <optional>

namespace platform {

class MaxPointer {
public:
    void reset() { m_value.reset(); }
    // Raises the held maximum; a non-finite reading is no reading.
    void observe(double value);
    std::optional<double> value() const { return m_value; }

private:
    std::optional<double> m_value;
};

}  // namespace platform
