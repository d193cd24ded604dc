#include "display/core/envelope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <ostream>

namespace {

// A scripted number source: the given numbers first, then the cycle `rest` for ever; counts
// what it hands out.
struct Script {
    std::deque<float> numbers;
    std::vector<float> rest{0.5f};
    int used = 0;
    UniformDraw draw() {
        return [this] {
            ++used;
            if (numbers.empty()) return rest[std::size_t(cycle++) % rest.size()];
            const float r = numbers.front();
            numbers.pop_front();
            return r;
        };
    }
    int cycle = 0;
};

double length(const Table& d, int i, int components) {
    double s = 0;
    for (int k = 1; k <= components; ++k)
        s += d(k, i) * d(k, i);
    return std::sqrt(s);
}

class EnvelopeDirections : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAllRecords();
        Ref.RefTaxonCount = 30;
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
    ASSERT_EQ(d.rows(), 31);
    for (int i = 1; i <= 3000; ++i) {
        ASSERT_NEAR(length(d, i, 3), 1.0, 1e-12) << i;
        ASSERT_EQ(d(4, i), 0.0);
    }
    EXPECT_EQ(d.col(0).squaredNorm(), 0.0);
}

TEST_F(EnvelopeDirections, WithExtraAxesAreUnitVectorsAndNeverHang) {
    for (int axes : {2, 4, 6, 7, 10, 15, 20, 30}) {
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
        if (axes < 30) {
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

TEST_F(EnvelopeDirections, TheSphereFormulaAtZeroPointsStraightDown) {
    // r = 0 gives z = -1, where the latitude formula meets 0 / 0; r = 0.5 then r = 0 gives the
    // equator at longitude 0.
    Script script{{0.0f, 0.7f, 0.5f, 0.0f}};
    DrawEnvelopeDirections(script.draw(), false, 3);
    const Table& d = Envelope.EnvelopeDirections;
    EXPECT_EQ(d(1, 1), 0.0);
    EXPECT_EQ(d(2, 1), 0.0);
    EXPECT_EQ(d(3, 1), -1.0);
    EXPECT_EQ(d(1, 2), 1.0);
    EXPECT_EQ(d(2, 2), 0.0);
    EXPECT_EQ(d(3, 2), 0.0);
    EXPECT_EQ(script.used, 2 * 3000);
}

TEST_F(EnvelopeDirections, InTwoDimensionsTheSpherePointsAreNotRescaled) {
    // z = 0.6 (r = 0.8): the first two components have length cos(latitude) = 0.8, not 1.
    Script script{{0.8f, 0.1f}};
    DrawEnvelopeDirections(script.draw(), false, 2);
    const Table& d = Envelope.EnvelopeDirections;
    EXPECT_NEAR(std::hypot(d(1, 1), d(2, 1)), 0.8, 1e-6);
}

TEST_F(EnvelopeDirections, RejectedCandidatesSpendTheirNumbers) {
    // The single-precision r whose component 2r - 1 squares, in single precision, to the last
    // sum at or below 0.01, and the first one above it.
    float atLimit = 0.55f;
    while (float((2.0 * atLimit - 1.0) * (2.0 * atLimit - 1.0)) > 0.01f)
        atLimit = std::nextafter(atLimit, 0.0f);
    while (float((2.0 * std::nextafter(atLimit, 1.0f) - 1.0) * (2.0 * std::nextafter(atLimit, 1.0f) - 1.0)) <=
           0.01f)
        atLimit = std::nextafter(atLimit, 1.0f);
    const float above = std::nextafter(atLimit, 1.0f);

    // Candidates of two components: (0, 0) dropped; (at the limit, 0) dropped; (-1, 0) with
    // s = 1 exactly accepted; (just above the limit, 0) accepted; then (-1, 0) for ever.
    Script script{{0.5f, 0.5f, atLimit, 0.5f, 0.0f, 0.5f, above, 0.5f}, {0.0f, 0.5f}};
    int accepted = 0;
    DrawEnvelopeDirections(script.draw(), true, 2, [&](int i) { EXPECT_EQ(i, ++accepted); });
    const Table& d = Envelope.EnvelopeDirections;
    EXPECT_EQ(d(1, 1), -1.0);
    EXPECT_EQ(d(2, 1), 0.0);
    EXPECT_EQ(d(1, 2), (2.0 * above - 1.0) / std::sqrt(float((2.0 * above - 1.0) * (2.0 * above - 1.0))));
    EXPECT_EQ(d(2, 2), 0.0);
    EXPECT_EQ(d(1, 3), -1.0);
    EXPECT_EQ(accepted, 3000);
    // Two numbers for each of the two dropped candidates and of the 3000 accepted ones.
    EXPECT_EQ(script.used, 2 * (2 + 3000));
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
        Eof.FossilScores(1, 1) = 1.5;          // exactly on the widened maximum
        Eof.FossilScores(2, 1) = 1.5000000001; // just beyond it
        Eof.FossilScores(3, 1) = -2.5;         // exactly on the widened minimum
        Eof.FossilScores(4, 1) = 0.0;          // well inside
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

// The whole computation over scripted directions: the first along EOF 1, every later one
// straight down EOF 3 (r = 0), so that each projection is exact.
class ScriptedEnvelope : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAllRecords();
        Ref.RefTaxonCount = 3;
        Ref.RefSiteCount = 5;
        Eof.RefScores = Table::Zero(6, 4);
        const double sites[5][3] = {{1, 0, 0}, {2, 0, 0}, {2, 0, 0}, {-1, 0, 1}, {0, 0, -3}};
        for (int j = 0; j < 5; ++j)
            for (int k = 0; k < 3; ++k)
                Eof.RefScores(j + 1, k + 1) = sites[j][k];
        View.SelectedAxes = {0, 1, 2, 3};
    }
    void run(const std::vector<double>& sampleX) {
        Fossil.FossilSampleCount = i16(sampleX.size());
        Eof.FossilScores = Table::Zero(Fossil.FossilSampleCount + 1, 4);
        for (std::size_t s = 0; s < sampleX.size(); ++s)
            Eof.FossilScores(Eigen::Index(s + 1), 1) = sampleX[s];
        Script script{{0.5f, 0.0f}, {0.0f, 0.0f}};
        DrawEnvelopeDirections(script.draw(), false, 3);
        MarkEnvelope(3, 0.1f);
    }
};

TEST_F(ScriptedEnvelope, TiesGoToTheLowestSiteAndEveryExtremeIsMarked) {
    run({0.0});
    // Sites 2 and 3 share the maximum along EOF 1: only site 2. Site 4 is the minimum along EOF 1
    // and along the downward direction, site 5 the maximum along it.
    EXPECT_EQ(Envelope.SiteOnEnvelope, (std::vector<bool>{false, false, true, false, true, true}));
}

TEST_F(ScriptedEnvelope, BoundsAreInclusiveWithTheSinglePrecisionTolerance) {
    const double bound = 2.0 + double(0.1f); // 2.1000000015, the maximum widened by 0.1f
    run({2.0 + 0.1000000005, bound, std::nextafter(bound, 3.0), -1.0 - double(0.1f),
         std::nextafter(-1.0 - double(0.1f), -2.0)});
    // Beyond 2.1 but within 0.1f: inside. On either bound: inside. One step beyond: outside.
    EXPECT_EQ(Envelope.FossilOutsideEnvelope, (std::vector<bool>{false, false, false, true, false, true}));
}

TEST_F(ScriptedEnvelope, ASampleOutsideAlongOneDirectionStaysOutside) {
    // Outside along the first direction only; inside along the 2999 later ones.
    run({5.0, 0.0});
    EXPECT_EQ(Envelope.FossilOutsideEnvelope, (std::vector<bool>{false, true, false}));
}

TEST_F(ScriptedEnvelope, ThirtyAxesFinish) {
    ResetAllRecords();
    Ref.RefTaxonCount = 30;
    Ref.RefSiteCount = 50;
    Fossil.FossilSampleCount = 20;
    Eof.RefScores = Table::Random(51, 31);
    Eof.FossilScores = Table::Random(21, 31) * 2;
    View.SelectedAxes.assign(31, 0);
    for (int k = 1; k <= 30; ++k)
        View.SelectedAxes[k] = i16(k);
    RandomSource source;
    int progress = 0;
    DrawEnvelopeDirections(source, true, 30);
    MarkEnvelope(30, 0.0f, [&](int i) { EXPECT_EQ(i, ++progress); });
    EXPECT_EQ(progress, 3000);
    EXPECT_GT(std::count(Envelope.SiteOnEnvelope.begin(), Envelope.SiteOnEnvelope.end(), true), 2);
}

} // namespace

// ---- the envelope in force -------------------------------------------------------------------

// Marks computed on EOFs 1, 3 at tolerance 0.5, then one of what they were computed from changed:
// they are not in force until it is changed back to exactly what it was.
struct InputChange {
    const char* name;
    std::function<void()> change, back;
    bool withdraws; // false: the change touches nothing the marks were computed from
};

void PrintTo(const InputChange& c, std::ostream* os) {
    *os << c.name;
}

class EnvelopeInputChange : public EnvelopeMarks, public ::testing::WithParamInterface<InputChange> {
  protected:
    void SetUp() override {
        EnvelopeMarks::SetUp();
        Eof.RefScores(1, 3) = 0.25;
        Eof.FossilScores(2, 3) = -0.75;
        View.SelectedAxes = {0, 1, 3, 2};
        View.AxisCount = 2;
        Envelope.EnvelopeTolerance = 0.5f;
        MarkEnvelope(2, 0.5f);
    }
};

TEST_P(EnvelopeInputChange, WithdrawsTheMarksUntilChangedBackExactly) {
    const InputChange& c = GetParam();
    ASSERT_TRUE(EnvelopeInForce());
    ASSERT_TRUE(SampleOutsideEnvelope(2));
    ASSERT_TRUE(SiteOnEnvelope(1));
    c.change();
    EXPECT_EQ(EnvelopeInForce(), !c.withdraws);
    EXPECT_EQ(SampleOutsideEnvelope(2), !c.withdraws) << "a mark read while not in force";
    EXPECT_EQ(SiteOnEnvelope(1), !c.withdraws) << "a mark read while not in force";
    EXPECT_EQ(EnvelopeMarksInForce().SampleOutside(2), !c.withdraws);
    c.back();
    EXPECT_TRUE(EnvelopeInForce());
    EXPECT_TRUE(SampleOutsideEnvelope(2));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, EnvelopeInputChange,
    ::testing::Values(
        InputChange{"Tightness", [] { Envelope.EnvelopeTolerance = 0.1f; },
                    [] { Envelope.EnvelopeTolerance = 0.5f; }, true},
        // The slider's value / 10 is the same single-precision number as the one computed at.
        InputChange{"TightnessAsTheSliderWritesIt", [] { Envelope.EnvelopeTolerance = 0.4f; },
                    [] { Envelope.EnvelopeTolerance = float(5 / 10.0); }, true},
        InputChange{"AnotherEOF", [] { View.SelectedAxes[2] = 2; }, [] { View.SelectedAxes[2] = 3; }, true},
        InputChange{"TheSameEOFsInAnotherOrder",
                    [] {
                        View.SelectedAxes = {0, 3, 1, 2};
                    },
                    [] {
                        View.SelectedAxes = {0, 1, 3, 2};
                    },
                    true},
        InputChange{"AnExtraEOF", [] { View.AxisCount = 3; }, [] { View.AxisCount = 2; }, true},
        InputChange{"AReferenceScore", [] { Eof.RefScores(3, 3) = 0.125; }, [] { Eof.RefScores(3, 3) = 0; },
                    true},
        InputChange{"AFossilScore", [] { Eof.FossilScores(4, 1) = 0.5; }, [] { Eof.FossilScores(4, 1) = 0; },
                    true},
        InputChange{"AScoreByTheLeastStep", [] { Eof.FossilScores(2, 3) = std::nextafter(-0.75, 0.0); },
                    [] { Eof.FossilScores(2, 3) = -0.75; }, true},
        InputChange{"AnotherReferenceSet",
                    [] {
                        Eof.RefScores.conservativeResize(5, 4);
                        Eof.RefScores.row(4).setZero();
                        Ref.RefSiteCount = 4;
                    },
                    [] {
                        Eof.RefScores.conservativeResize(4, 4);
                        Ref.RefSiteCount = 3;
                    },
                    true},
        InputChange{"TheScoresOfAnEOFInUseGone", [] { Eof.FossilScores.conservativeResize(5, 3); },
                    [] {
                        Eof.FossilScores.conservativeResize(5, 4);
                        Eof.FossilScores.col(3).setZero();
                        Eof.FossilScores(2, 3) = -0.75;
                    },
                    true},
        InputChange{"AnotherSampleCount", [] { Fossil.FossilSampleCount = 3; },
                    [] { Fossil.FossilSampleCount = 4; }, true},
        // Scores on an EOF the marks were not computed on say nothing of them.
        InputChange{"AScoreOfAnEOFNotInUse", [] { Eof.FossilScores(2, 2) = 9; },
                    [] { Eof.FossilScores(2, 2) = 0; }, false},
        InputChange{"TheDisplayAxesStepping",
                    [] {
                        View.DisplayAxes = {0, 3, 2, 1};
                    },
                    [] {
                        View.DisplayAxes = {0, 1, 2, 3};
                    },
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnvelopeMarks, NoneIsInForceBeforeAComputationOrAfterItsRecordIsDropped) {
    EXPECT_FALSE(EnvelopeInForce());
    MarkEnvelope(2, Envelope.EnvelopeTolerance);
    EXPECT_TRUE(EnvelopeInForce());
    Envelope.Inputs.reset();
    EXPECT_FALSE(EnvelopeInForce());
    EXPECT_FALSE(SiteOnEnvelope(1));
}

// An envelope computed with no direction to test along tests no sample: whatever was marked
// before goes, and nothing is in force, for none of the ways the directions can be missing.
struct NoDirections {
    const char* name;
    std::function<void()> empty;
};

void PrintTo(const NoDirections& c, std::ostream* os) {
    *os << c.name;
}

class EnvelopeWithoutDirections : public EnvelopeMarks, public ::testing::WithParamInterface<NoDirections> {};

TEST_P(EnvelopeWithoutDirections, MarksNothingAndIsNotInForce) {
    View.AxisCount = 2;
    Envelope.EnvelopeTolerance = 0.5f;
    MarkEnvelope(2, 0.5f);
    ASSERT_TRUE(EnvelopeInForce());
    ASSERT_TRUE(SampleOutsideEnvelope(2));
    GetParam().empty();
    MarkEnvelope(2, 0.5f);
    EXPECT_FALSE(EnvelopeInForce());
    EXPECT_EQ(Envelope.FossilOutsideEnvelope, std::vector<bool>(5, false));
    EXPECT_EQ(Envelope.SiteOnEnvelope, std::vector<bool>(4, false));
}

INSTANTIATE_TEST_SUITE_P(
    Directions, EnvelopeWithoutDirections,
    ::testing::Values(NoDirections{"NoTable", [] { Envelope.EnvelopeDirections = Table(); }},
                      NoDirections{"NoneCounted", [] { Envelope.EnvelopeDirectionCount = 0; }},
                      NoDirections{"NoColumn", [] { Envelope.EnvelopeDirections = Table::Zero(4, 1); }},
                      NoDirections{"NoComponent", [] { Envelope.EnvelopeDirections = Table::Zero(1, 2); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The marks are computed from the scores they record: a missing score equals itself.
TEST_F(EnvelopeMarks, AMissingScoreStaysEqualToItself) {
    Eof.FossilScores(4, 2) = std::nan("");
    MarkEnvelope(2, Envelope.EnvelopeTolerance);
    EXPECT_TRUE(EnvelopeInForce());
}
