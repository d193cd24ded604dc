#include "platform/core/random.h"

#include <gtest/gtest.h>

namespace {

TEST(RandomSource, ValuesLieInUnitInterval) {
    RandomSource source(12345);
    for (int i = 0; i < 100000; ++i) {
        const double v = source.Next();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
    }
}

TEST(RandomSource, SameSeedRepeatsTheSequence) {
    for (const std::uint64_t seed :
         {std::uint64_t{0}, std::uint64_t{1}, RandomSource::DefaultSeed, ~std::uint64_t{0}}) {
        RandomSource a(seed);
        RandomSource b(seed);
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(a.Next(), b.Next()) << "seed " << seed << " draw " << i;
    }
}

TEST(RandomSource, DifferentSeedsGiveDifferentSequences) {
    RandomSource a(1);
    RandomSource b(2);
    int equal = 0;
    for (int i = 0; i < 1000; ++i)
        equal += a.Next() == b.Next() ? 1 : 0;
    EXPECT_EQ(equal, 0);
}

TEST(RandomSource, MeanIsOneHalf) {
    RandomSource source;
    double sum = 0.0;
    const int draws = 100000;
    for (int i = 0; i < draws; ++i)
        sum += source.Next();
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
}

TEST(RandomSource, DefaultSequenceIsPinned) {
    // Saved analyses depend on the exact sequence; any change of the generator or its seeding
    // shows up here.
    RandomSource source;
    EXPECT_EQ(source.Next(), 0x1.7839dbde25de8p-3);
    EXPECT_EQ(source.Next(), 0x1.d4717aef4cd00p-3);
    EXPECT_EQ(source.Next(), 0x1.e037801122e36p-1);
}

TEST(RandomSource, ProgramSourceIsShared) {
    RandomSource& shared = ProgramRandom();
    EXPECT_EQ(&shared, &ProgramRandom());
    // Other tests may have drawn already, so compare against a copy of the current state.
    RandomSource copy = shared;
    EXPECT_EQ(Rnd(), copy.Next());
    EXPECT_EQ(shared.Next(), copy.Next());
}

} // namespace
