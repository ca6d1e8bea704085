/*
 * Turns a list of cubic segments into tables, so that a distance along the track becomes a point,
 * a tangent or a segment value without solving the curve again. Build samples every segment at
 * even parameter steps, adds up the length, then builds an index from even distance steps to
 * sample numbers. Lookups by distance go through that index, while PointAtParameter reads the
 * samples directly. All lookups depend on m_built, which is set only after the tables are
 * complete.
 */
#include "chain/bezier_path.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace {

const CVector2 kOffScreen(-100.0f, -100.0f);

// Sample k of a segment lies at parameter (k + 1) / 1025: the start point is never a sample.
constexpr double kStep = 1.0 / 1025.0;

}  // namespace

// The order matters: sampling adds to length, the step is derived from the full length, and the
// index needs both the step and the tangents. Clearing m_built first makes a failed rebuild answer
// as unbuilt.
void CBezierPath::Build(std::vector<CPathSegment> segments) {
  m_segments = std::move(segments);
  m_segmentCount = static_cast<int>(m_segments.size());
  m_built = false;
  length = 0;
  if (m_segmentCount == 0) {
    Log("Path without segments: nothing to build");
    return;
  }
  const std::size_t count = static_cast<std::size_t>(m_segmentCount) * kSamplesPerSegment;
  m_positions.assign(count, CVector2());
  m_tangents.assign(count, CVector2());
  m_segmentValues.assign(m_segmentCount, 0.0f);
  m_distanceIndex.assign(count, 0);
  for (int s = 0; s < m_segmentCount; ++s) SampleSegment(s);
  // One index entry per sample: a single segment 512 pixels long gets a step of 0.5 pixels.
  m_lengthStep = length / static_cast<float>(count);
  if (!std::isfinite(length) || !(m_lengthStep > 0.0f)) {
    // A path of zero or broken length would divide by zero in every lookup.
    Log("Path of %d segments has no usable length (%g): left unbuilt", m_segmentCount, length);
    length = 0;
    m_positions.clear();
    m_tangents.clear();
    m_distanceIndex.clear();
    return;
  }
  BuildDistanceIndex();
  m_built = true;
}

void CBezierPath::SampleSegment(int s) {
  const CPathSegment& seg = m_segments[s];
  // Forward differences of a3 t^3 + a2 t^2 + a1 t + P0, so the loop only adds.
  auto differences = [](double p0, double p1, double p2, double p3, double d[3]) {
    const double a3 = p3 - p0 + 3.0 * (p1 - p2);
    const double a2 = 3.0 * (p0 - 2.0 * p1 + p2);
    const double a1 = 3.0 * (p1 - p0);
    const double h = kStep, h2 = h * h, h3 = h2 * h;
    // First, second and third difference at the start point. The third is constant for a cubic.
    // Doubles keep the rounding small over 1024 repeated additions.
    d[0] = a3 * h3 + a2 * h2 + a1 * h;
    d[1] = 6.0 * a3 * h3 + 2.0 * a2 * h2;
    d[2] = 6.0 * a3 * h3;
  };
  double dx[3], dy[3];
  differences(seg.x0, seg.x1, seg.x2, seg.x3, dx);
  differences(seg.y0, seg.y1, seg.y2, seg.y3, dy);
  double x = seg.x0, y = seg.y0;
  const int base = s * kSamplesPerSegment;
  for (int k = 0; k < kSamplesPerSegment; ++k) {
    // Each value must advance before the difference that feeds it, so position comes first, then
    // dx[0], then dx[1]; another order would bend the curve.
    x += dx[0];
    y += dy[0];
    dx[0] += dx[1];
    dy[0] += dy[1];
    dx[1] += dx[2];
    dy[1] += dy[2];
    m_positions[base + k] = CVector2(static_cast<float>(x), static_cast<float>(y));
    // By now dx[0] is the step to the next sample, so the tangent is that chord and not a unit
    // vector. For the last sample it reaches the end point.
    const CVector2 t(static_cast<float>(dx[0]), static_cast<float>(dy[0]));
    m_tangents[base + k] = t;
    length += std::sqrt(t.x * t.x + t.y * t.y);
  }
  m_segmentValues[s] = seg.value;
}

void CBezierPath::BuildDistanceIndex() {
  // Entry i holds the last sample whose running distance, in whole steps, is at most i, so
  // equal steps of distance land on evenly spaced points whatever the parameter spacing.
  const long last = static_cast<long>(m_distanceIndex.size()) - 1;
  auto write = [&](long from, long to, std::uint32_t sample) {
    for (long p = from; p <= to; ++p) m_distanceIndex[std::min(p, last)] = sample;
  };
  float running = 0, quantised = 0;
  long j = 0;
  for (long g = 0; g <= last; ++g) {
    const float steps = std::max((running - quantised) / m_lengthStep, 0.0f);
    long m = 0;
    // The cap keeps a very long chord within the table and the conversion to long in range; a
    // non-finite value advances nothing.
    if (std::isfinite(steps)) m = static_cast<long>(std::min(steps, static_cast<float>(last + 1)));
    // Only whole steps are taken off, so the remainder carries over: with a step of 0.5 and 0.6
    // travelled, 0.1 stays for the next sample.
    if (m != 0) quantised += static_cast<float>(m) * m_lengthStep;
    write(j, std::min(j + m, last), static_cast<std::uint32_t>(g));
    j += m;
    const CVector2& t = m_tangents[g];
    running += std::sqrt(t.x * t.x + t.y * t.y);
  }
  // Rounding can leave the end of the table unwritten, so the rest points at the last sample.
  write(std::min(j, last), last, static_cast<std::uint32_t>(last));
}

bool CBezierPath::Contains(float distance) const {
  // Written so that a NaN distance counts as outside.
  return m_built && distance >= 0.0f && distance <= length;
}

// The negated test sends NaN to 0 along with negative distances.
float CBezierPath::Clamped(float distance) const {
  if (!(distance >= 0.0f)) return 0.0f;
  return std::min(distance, length);
}

// Needs a built path, which the callers check first. With a step of 0.5, distance 10.2 reads entry
// 20; the full length would land one past the end, hence the cap.
int CBezierPath::SampleAtDistance(float distance) const {
  const long last = static_cast<long>(m_distanceIndex.size()) - 1;
  const float steps = distance / m_lengthStep;
  const long i = steps >= static_cast<float>(last) ? last : static_cast<long>(steps);
  return static_cast<int>(m_distanceIndex[std::max(i, 0L)]);
}

CVector2 CBezierPath::PointAt(float distance) const {
  if (!Contains(distance)) return kOffScreen;
  return m_positions[SampleAtDistance(distance)];
}

CVector2 CBezierPath::TangentAt(float distance) const {
  if (!Contains(distance)) return kOffScreen;
  return m_tangents[SampleAtDistance(distance)];
}

float CBezierPath::ParameterAt(float distance) const {
  if (!m_built) return 0.0f;
  // Sample 1536 gives 1.5, the middle of the second segment. Even the last sample stays below the
  // segment count.
  return static_cast<float>(SampleAtDistance(Clamped(distance))) / 1024.0f;
}

float CBezierPath::SegmentValueAt(float distance) const {
  if (!m_built) return 0.0f;
  const int s = std::min(static_cast<int>(ParameterAt(distance)), m_segmentCount - 1);
  return m_segmentValues[s];
}

CVector2 CBezierPath::PointAtParameter(float t) const {
  if (!m_built) return kOffScreen;
  const long last = static_cast<long>(m_positions.size()) - 1;
  if (!(t >= 0.0f)) t = 0.0f;
  t = std::min(t, static_cast<float>(m_segmentCount));
  // On two segments t = 2 would ask for sample 2048, so it is held at 2047.
  const long g = std::min(static_cast<long>(1024.0f * t), last);
  return m_positions[g];
}
