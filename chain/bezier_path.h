#pragma once

#include <cstdint>
#include <vector>

#include "engine/vector2.h"

// One cubic segment of a path in screen pixels, as the shape reader produces it.
struct CPathSegment {
  float x0 = 0, y0 = 0;  // start point
  float x1 = 0, y1 = 0;  // second control point
  float x2 = 0, y2 = 0;  // third control point
  float x3 = 0, y3 = 0;  // end point
  float value = 0;       // > 0: under the scenery; > 90: out of the launcher's reach
  float leg1x = 0, leg1y = 0;
  float leg2x = 0, leg2y = 0;
  float leg3x = 0, leg3y = 0;
};

// A track of cubic segments, sampled once so that every lookup by distance is a table read.
class CBezierPath {
 public:
  static constexpr int kSamplesPerSegment = 1024;

  CBezierPath() = default;
  // The tables are large: paths move, they are not copied.
  CBezierPath(const CBezierPath&) = delete;
  CBezierPath& operator=(const CBezierPath&) = delete;
  CBezierPath(CBezierPath&&) = default;
  CBezierPath& operator=(CBezierPath&&) = default;

  // Samples the segments. An empty list or a path of no usable length stays unbuilt: its
  // lookups answer off-screen points and zeros.
  void Build(std::vector<CPathSegment> segments);

  bool IsBuilt() const { return m_built; }
  int SegmentCount() const { return m_segmentCount; }
  float Length() const { return length; }
  const std::vector<CPathSegment>& Segments() const { return m_segments; }

  // (-100, -100) outside 0..length.
  CVector2 PointAt(float distance) const;
  CVector2 TangentAt(float distance) const;
  // Segment number plus the fraction inside it; the distance is clamped to 0..length.
  float ParameterAt(float distance) const;
  float SegmentValueAt(float distance) const;
  CVector2 PointAtParameter(float t) const;

  // Total length along the path; the chains read it directly.
  float length = 0;

 private:
  int SampleAtDistance(float distance) const;
  bool Contains(float distance) const;
  float Clamped(float distance) const;
  void SampleSegment(int segment);
  void BuildDistanceIndex();

  int m_segmentCount = 0;
  bool m_built = false;
  std::vector<CPathSegment> m_segments;
  std::vector<CVector2> m_positions;
  std::vector<CVector2> m_tangents;
  std::vector<float> m_segmentValues;
  float m_lengthStep = 0;
  std::vector<std::uint32_t> m_distanceIndex;
};
