#include "display/core/envelope.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double length(const Table& d, int i, int components) {
    double s = 0;
    for (int k = 1; k <= components; ++k) s += d(k, i) * d(k, i);
    return std::sqrt(s);
}

class EnvelopeDirections : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAllRecords();
        Ref.RefTaxonCount = 20;
    }
};

TEST_F(EnvelopeDirections, WithoutExtraAxesLieOnTheUnitSphere) {
    RandomSource source;
    int calls = 0;
    DrawEnvelopeDirections(source, false, 2, [&](int) { ++calls; });
    const Table& d = Envelope.EnvelopeDirections;
    EXPECT_EQ(calls, 3000);
    EXPECT_EQ(Envelope.EnvelopeDirectionCount, 3000);
    ASSERT_EQ(d.cols(), 3001);
    ASSERT_EQ(d.rows(), 21);
    for (int i = 1; i <= 3000; ++i) {
        ASSERT_NEAR(length(d, i, 3), 1.0, 1e-12) << i;
        ASSERT_EQ(d(4, i), 0.0);
    }
    EXPECT_EQ(d.col(0).squaredNorm(), 0.0);
}

TEST_F(EnvelopeDirections, WithExtraAxesAreUnitVectorsAndNeverHang) {
    for (int axes : {2, 4, 6, 7, 10, 15, 20}) {
        RandomSource source(axes);
        int accepted = 0;
        DrawEnvelopeDirections(source, true, axes, [&](int i) { EXPECT_EQ(i, ++accepted); });
        EXPECT_EQ(accepted, 3000) << axes;
        const Table& d = Envelope.EnvelopeDirections;
        double meanFirst = 0;
        for (int i = 1; i <= 3000; ++i) {
            ASSERT_NEAR(length(d, i, axes), 1.0, 1e-6) << axes << " axes, direction " << i;
            meanFirst += d(1, i) / 3000;
        }
        // Uniform on the sphere: no component is biased.
        EXPECT_NEAR(meanFirst, 0.0, 0.05) << axes;
        if (axes < 20) {
            EXPECT_EQ(d(axes + 1, 1), 0.0);
        }
    }
}

TEST_F(EnvelopeDirections, TheFirstEnvelopeOfEveryRunIsTheSame) {
    RandomSource a, b;
    DrawEnvelopeDirections(a, false, 3);
    const Table first = Envelope.EnvelopeDirections;
    DrawEnvelopeDirections(b, false, 3);
    EXPECT_EQ(Envelope.EnvelopeDirections, first);
    DrawEnvelopeDirections(b, false, 3); // the source is never reseeded: fresh directions
    EXPECT_NE(Envelope.EnvelopeDirections, first);
}

// One direction along the first axis over a hand-made cloud, so every comparison is exact.
class EnvelopeMarks : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAllRecords();
        Ref.RefTaxonCount = 3;
        Ref.RefSiteCount = 3;
        Fossil.FossilSampleCount = 4;
        Eof.RefScores = Table::Zero(4, 4);
        Eof.RefScores(1, 1) = 1.0; // the maximum, tied with site 2
        Eof.RefScores(2, 1) = 1.0;
        Eof.RefScores(3, 1) = -2.0; // the minimum
        Eof.FossilScores = Table::Zero(5, 4);
        Eof.FossilScores(1, 1) = 1.5;           // exactly on the widened maximum
        Eof.FossilScores(2, 1) = 1.5000000001;  // just beyond it
        Eof.FossilScores(3, 1) = -2.5;          // exactly on the widened minimum
        Eof.FossilScores(4, 1) = 0.0;           // well inside
        Envelope.EnvelopeDirectionCount = 1;
        Envelope.EnvelopeDirections = Table::Zero(4, 2);
        Envelope.EnvelopeDirections(1, 1) = 1.0;
        View.SelectedAxes = {0, 1, 2, 3};
    }
};

TEST_F(EnvelopeMarks, BoundsAreInclusiveAndTheFirstOfTiedSitesWins) {
    MarkEnvelope(2, 0.5f);
    EXPECT_EQ(Envelope.SiteOnEnvelope, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(Envelope.FossilOutsideEnvelope, (std::vector<bool>{false, false, true, false, false}));
}

TEST_F(EnvelopeMarks, WithNoToleranceASampleOnAnExtremeIsInside) {
    Eof.FossilScores(1, 1) = 1.0;
    Eof.FossilScores(3, 1) = -2.0;
    MarkEnvelope(2, 0.0f);
    EXPECT_FALSE(Envelope.FossilOutsideEnvelope[1]);
    EXPECT_TRUE(Envelope.FossilOutsideEnvelope[2]);
    EXPECT_FALSE(Envelope.FossilOutsideEnvelope[3]);
}

TEST_F(EnvelopeMarks, UsesTheSelectedAxes) {
    View.SelectedAxes = {0, 2, 3, 1}; // the first direction component now reads EOF 2, where all are 0
    MarkEnvelope(2, 0.5f);
    EXPECT_EQ(Envelope.FossilOutsideEnvelope, (std::vector<bool>(5, false)));
    EXPECT_TRUE(Envelope.SiteOnEnvelope[1]); // all tie at 0: site 1 is both extremes
    EXPECT_FALSE(Envelope.SiteOnEnvelope[2]);
}

} // namespace
