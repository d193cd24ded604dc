#pragma once
// Envelope analysis: every fossil sample is tested against the cloud of reference sites along
// 3000 random directions in the space of the EOF axes in use.

#include "data/core/records.h"
#include "platform/core/random.h"

#include <functional>

constexpr int EnvelopeDirectionTotal = 3000;
// Up to this many axes a direction is drawn by rejection from the cube; beyond it the cube's
// corners swamp the ball (1 candidate in 400 accepted at 10 axes), so the components are drawn
// normally distributed and normalised instead, which is just as uniform on the sphere.
constexpr int CubeRejectionMaxAxes = 6;

// One uniform number in [0, 1) at single precision. The program draws them from its one random
// source; tests hand in a fixed sequence.
using UniformDraw = std::function<float()>;
// The next number of a random source as a single-precision value in [0, 1) (its top 24 bits).
float UniformFloat(RandomSource& source);

// Draws the directions into Envelope.EnvelopeDirections (components 0..max(RefTaxonCount, 3),
// directions 0..3000, all 0 first). Without extra axes: points uniform on the unit sphere in
// three components. With extra axes: `axisCount` components normalised to unit length.
// `accepted` is told of each direction as it is accepted.
void DrawEnvelopeDirections(const UniformDraw& next, bool moreAxes, int axisCount,
                            const std::function<void(int)>& accepted = {});
void DrawEnvelopeDirections(RandomSource& source, bool moreAxes, int axisCount,
                            const std::function<void(int)>& accepted = {});

// Projects the reference sites and fossil samples on every direction over the EOFs
// View.SelectedAxes(1..axisCount) and marks Envelope.SiteOnEnvelope (the extremes) and
// Envelope.FossilOutsideEnvelope (beyond the extremes widened by the tolerance), and records what
// they were computed from in Envelope.Inputs. `progress` is told of each direction, 1..3000, as
// its turn comes. Without directions nothing is marked and no envelope is in force.
void MarkEnvelope(int axisCount, float tolerance, const std::function<void(int)>& progress = {});

// What marks computed now on the EOFs View.SelectedAxes(1..axisCount) at `tolerance` would be
// computed from; MarkEnvelope records it, and tests that set marks by hand record it the same way.
EnvelopeInputs EnvelopeInputsInUse(int axisCount, float tolerance);

// An envelope is in force while everything its marks were computed from equals what is in use:
// the EOFs the envelope takes now (EOFAxesInUse), the tightness shown (EnvelopeTolerance) and the
// reference and fossil scores on those EOFs. Marks made from anything else say nothing of what is
// shown: every view and file reads the marks through the functions below, which hold no mark
// while none is in force.
// The test compares every recorded score: one mark alone may be read through SiteOnEnvelope and
// SampleOutsideEnvelope, but anything that reads a mark per site or sample (a curve, a diagram,
// a file) takes EnvelopeMarksInForce once.
bool EnvelopeInForce();
bool SiteOnEnvelope(int site);
bool SampleOutsideEnvelope(int sample);

// The marks for a whole drawing or file, which asks EnvelopeInForce once rather than once a mark.
class EnvelopeMarksInForce {
  public:
    EnvelopeMarksInForce() : inForce_(EnvelopeInForce()) {}
    bool InForce() const { return inForce_; }
    bool SiteOnEnvelope(int site) const;
    bool SampleOutside(int sample) const;

  private:
    bool inForce_;
};
