#pragma once
// The program's one pseudo-random source. It is seeded once with a fixed seed and never
// reseeded, so every run of the program repeats the same sequence (the envelope analysis
// relies on that).

#include <cstdint>

class RandomSource {
  public:
    static constexpr std::uint64_t DefaultSeed = 0x5EED5EEDULL;
    explicit RandomSource(std::uint64_t seed = DefaultSeed);
    // Next value in [0, 1), with 53 random bits.
    double Next();

  private:
    std::uint64_t state_[4];
};

// The instance shared by the whole run.
RandomSource& ProgramRandom();
// Next value of the shared source, in [0, 1).
double Rnd();
