#include "platform/core/random.h"

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

} // namespace

RandomSource::RandomSource(std::uint64_t seed) {
    // The seed is spread over the whole state so that nearby seeds give unrelated sequences and
    // the state can never be all zero.
    for (std::uint64_t& word : state_)
        word = SplitMix64(seed);
}

double RandomSource::Next() {
    const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    // The top 53 bits make a multiple of 2^-53, so every value is exact and below 1.
    return static_cast<double>(result >> 11) * 0x1.0p-53;
}

RandomSource& ProgramRandom() {
    static RandomSource source;
    return source;
}

double Rnd() {
    return ProgramRandom().Next();
}
