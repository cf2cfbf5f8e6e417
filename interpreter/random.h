#pragma once

#include <cstdint>

namespace zelvora {

/// Uniform generator of single-precision numbers in [0, 1), reseedable from the clock.
class Random {
public:
    /// Starts from a seed taken from the clock and the object's address.
    Random();

    /// The next number in [0, 1).
    float next();
    /// Reseeds from the system clock (millisecond ticks): draws in the same tick repeat.
    void reseedFromClock();

private:
    std::uint64_t state_;
};

} // namespace zelvora
