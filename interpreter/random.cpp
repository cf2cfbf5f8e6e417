#include "interpreter/random.h"

#include <chrono>

namespace zelvora {

namespace {

std::uint64_t clockTicks()
{
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

} // namespace

Random::Random()
    : state_(clockTicks() ^ reinterpret_cast<std::uintptr_t>(this))
{
}

float Random::next()
{
    // splitmix64; the top 24 bits give a float in [0, 1) exactly, never rounding up to 1.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) * 0x1p-24f;
}

void Random::reseedFromClock()
{
    state_ = clockTicks() * 0x2545F4914F6CDD1Dull;
}

} // namespace zelvora
