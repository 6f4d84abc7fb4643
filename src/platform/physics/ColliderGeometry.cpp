// SPDX-License-Identifier: MIT
#include "platform/physics/ColliderGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {
// A hit exactly at the ray's length counts; rounding must not lose it.
constexpr float kLimitSlack = 1e-5f;

glm::vec3 AxisVector(int axis) {
    glm::vec3 v(0.0f);
    v[axis] = 1.0f;
    return v;
}

glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment of no length, such as that of a sphere, would divide by zero below; either end is
    // the answer.
    if (len2 <= 1e-12f) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Entry distance into a sphere for a ray starting outside it, or a negative value.
float SphereEntry(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r) {
    const glm::vec3 oc = o - c;
    const float b = glm::dot(oc, d);
    const float cc = glm::dot(oc, oc) - r * r;
    const float disc = b * b - cc;
    // `d` must have unit length, which leaves the quadratic without a leading factor. A negative
    // discriminant means the line passes the sphere by.
    if (disc < 0.0f) return -1.0f;
    // The smaller root is the entry. It is negative when the sphere lies behind the origin, so
    // callers need only test the sign.
    return -b - std::sqrt(disc);
}
}  // namespace

glm::vec3 ColliderGeometry::SegmentA() const {
    if (kind != Kind::Capsule) return center;
    // The caps are taken off both ends: half height 1 and radius 0.5 leave ends 0.5 from the
    // centre. The clamp keeps the two ends from swapping sides when the radius is the larger.
    return center - rotation * AxisVector(axis) * std::max(0.0f, halfHeight - radius);
}

glm::vec3 ColliderGeometry::SegmentB() const {
    if (kind != Kind::Capsule) return center;
    return center + rotation * AxisVector(axis) * std::max(0.0f, halfHeight - radius);
}

Bounds ColliderGeometry::WorldBounds() const {
    switch (kind) {
        case Kind::Box: {
            const glm::mat3 r = glm::mat3_cast(rotation);
            glm::vec3 e(0.0f);
            // Each turned box axis adds its absolute share to every world axis. A box with half
            // extents (1, 1, 1) turned 45 degrees about y reaches about 1.414 along x and z and
            // still 1 along y.
            for (int i = 0; i < 3; ++i) e += glm::abs(r[i]) * halfExtents[i];
            return {center, e};
        }
        case Kind::Sphere: return {center, glm::vec3(radius)};
        case Kind::Capsule: {
            const glm::vec3 a = SegmentA();
            const glm::vec3 b = SegmentB();
            return Bounds::FromMinMax(glm::min(a, b) - glm::vec3(radius), glm::max(a, b) + glm::vec3(radius));
        }
    }
    return {};
}

glm::vec3 ColliderGeometry::ClosestPoint(const glm::vec3& p) const {
    switch (kind) {
        case Kind::Box: {
            // The inverse rotation brings the point into the box's own axes, where the nearest
            // point is a clamp per axis. A point inside passes the clamp unchanged.
            const glm::vec3 local = glm::inverse(rotation) * (p - center);
            return center + rotation * glm::clamp(local, -halfExtents, halfExtents);
        }
        case Kind::Sphere:
        case Kind::Capsule: {
            // A sphere is handled as a capsule whose two segment ends are both the centre.
            const glm::vec3 q = ClosestOnSegment(SegmentA(), SegmentB(), p);
            const glm::vec3 d = p - q;
            const float len = glm::length(d);
            // Testing `len <= radius` first also covers a point on the segment itself, where `len`
            // is 0 and the division would fail.
            return len <= radius ? p : q + d * (radius / len);
        }
    }
    return p;
}

bool ColliderGeometry::Contains(const glm::vec3& p) const {
    const glm::vec3 q = ClosestPoint(p);
    // The tolerance is a squared distance, so points within about 1e-6 of the surface count as
    // inside; the turn into box space and back does not return the exact input.
    return glm::dot(q - p, q - p) <= 1e-12f;
}

bool ColliderGeometry::OverlapsSphere(const glm::vec3& c, float r) const {
    const glm::vec3 q = ClosestPoint(c);
    return glm::dot(q - c, q - c) <= r * r;
}

namespace {
// Squared distance between segments p1-q1 and p2-q2.
float SegmentDistance2(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2) {
    const glm::vec3 d1 = q1 - p1;
    const glm::vec3 d2 = q2 - p2;
    const glm::vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    // Both segments are points, so neither `a` nor `e` may be divided by.
    if (a <= 1e-12f && e <= 1e-12f) return glm::dot(r, r);
    if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments make `denom` vanish. Any start along the first will then do, so
            // `s` is 0 and `t` follows from it.
            s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            // The point on the second line nearest to the chosen point of the first. If it falls
            // off the segment, `t` is clamped to that end and `s` is solved again for it, since
            // the earlier `s` was meant for an unclamped `t`.
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const glm::vec3 d = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(d, d);
}

// Separating-axis test of two turned boxes (15 axes).
bool BoxesOverlap(const ColliderGeometry& a, const ColliderGeometry& b) {
    const glm::mat3 ra = glm::mat3_cast(a.rotation);
    const glm::mat3 rb = glm::mat3_cast(b.rotation);
    glm::mat3 r;
    glm::mat3 absR;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(ra[i], rb[j]);
            // Two nearly parallel edges have a cross product near zero, and rounding could then
            // make that axis look separating. The small padding tips such cases towards overlap.
            absR[i][j] = std::abs(r[i][j]) + 1e-6f;
        }
    }
    const glm::vec3 d = b.center - a.center;
    const glm::vec3 t(glm::dot(d, ra[0]), glm::dot(d, ra[1]), glm::dot(d, ra[2]));
    const glm::vec3& ea = a.halfExtents;
    const glm::vec3& eb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        // The centres' distance along an axis of `a` against the reach of both boxes along it.
        // Unturned unit boxes 1.2 apart on x have a reach of about 0.5 + 0.5, so this axis
        // separates them. One separating axis is enough to return.
        if (std::abs(t[i]) > ea[i] + eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2]) return false;
    }
    for (int j = 0; j < 3; ++j) {
        // `t` is stored in the axes of `a`, so it is projected onto axis `j` of `b` through the
        // column of `r`.
        const float proj = std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]);
        if (proj > eb[j] + ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // The axis here is the cross product of edge `i` of `a` and edge `j` of `b`. It is
            // perpendicular to both edges, so only the other two extents of each box add to the
            // reach. The axis is not normalized; both sides of the comparison scale alike.
            const float ra2 = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb2 = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra2 + rb2) return false;
        }
    }
    return true;
}
}  // namespace

bool ColliderGeometry::Overlaps(const ColliderGeometry& other, bool& answered) const {
    answered = true;
    using K = Kind;
    // Sphere pairs are settled first, whichever side the sphere is on, so below this point only
    // boxes and capsules remain.
    if (kind == K::Sphere) return other.OverlapsSphere(center, radius);
    if (other.kind == K::Sphere) return OverlapsSphere(other.center, other.radius);
    if (kind == K::Capsule && other.kind == K::Capsule) {
        const float reach = radius + other.radius;
        return SegmentDistance2(SegmentA(), SegmentB(), other.SegmentA(), other.SegmentB()) <= reach * reach;
    }
    if (kind == K::Box && other.kind == K::Box) return BoxesOverlap(*this, other);
    // Box with capsule is left to the caller, and the returned false is then no verdict.
    answered = false;
    return false;
}

bool ColliderGeometry::Raycast(const glm::vec3& o, const glm::vec3& d, float maxDistance, float& distance,
                               glm::vec3& normal) const {
    // The slack grows with the length: a limit of 10 becomes 10.0001, while lengths under 1 get a
    // flat 0.00001.
    const float limit = maxDistance + kLimitSlack * std::max(1.0f, maxDistance);
    switch (kind) {
        case Kind::Box: {
            const glm::quat inv = glm::inverse(rotation);
            const glm::vec3 lo = inv * (o - center);
            const glm::vec3 ld = inv * d;
            float tmin = -std::numeric_limits<float>::infinity();
            float tmax = std::numeric_limits<float>::infinity();
            int hitAxis = -1;
            for (int i = 0; i < 3; ++i) {
                const float h = halfExtents[i];
                // Parallel to this pair of faces the ray never crosses them: it either starts
                // between them, and the axis sets no bound, or it misses the box.
                if (std::abs(ld[i]) < 1e-12f) {
                    if (std::abs(lo[i]) > h) return false;
                    continue;
                }
                float t1 = (-h - lo[i]) / ld[i];
                float t2 = (h - lo[i]) / ld[i];
                if (t1 > t2) std::swap(t1, t2);
                // The latest entry over the three axes is where the ray gets into the box, and its
                // axis tells which face was hit.
                if (t1 > tmin) {
                    tmin = t1;
                    hitAxis = i;
                }
                tmax = std::min(tmax, t2);
                if (tmin > tmax) return false;
            }
            // A negative `tmin` means the ray starts inside the box or has it behind; both count
            // as no hit.
            if (hitAxis < 0 || tmin < 0.0f || tmin > limit) return false;
            glm::vec3 n(0.0f);
            // The face hit looks against the ray: moving towards +x enters through the -x face.
            n[hitAxis] = ld[hitAxis] > 0.0f ? -1.0f : 1.0f;
            // A hit accepted through the slack is reported no farther than the caller asked for.
            distance = std::min(tmin, maxDistance);
            normal = rotation * n;
            return true;
        }
        case Kind::Sphere:
        case Kind::Capsule: {
            const glm::vec3 a = SegmentA();
            const glm::vec3 b = SegmentB();
            const glm::vec3 q = ClosestOnSegment(a, b, o);
            if (glm::dot(o - q, o - q) < radius * radius) return false;  // starts inside
            float best = std::numeric_limits<float>::infinity();
            // The side of the capsule: an infinite cylinder cut to the segment.
            const glm::vec3 ba = b - a;
            const float baba = glm::dot(ba, ba);
            if (baba > 1e-12f) {
                const glm::vec3 oa = o - a;
                const float bard = glm::dot(ba, d);
                const float baoa = glm::dot(ba, oa);
                const float k2 = baba - bard * bard;
                // `k2` is near zero when the ray runs along the capsule's axis. Such a ray can
                // only enter through a cap, so the side is skipped and no division by zero arises.
                if (k2 > 1e-9f * baba) {
                    const float k1 = baba * glm::dot(d, oa) - baoa * bard;
                    const float k0 = baba * glm::dot(oa, oa) - baoa * baoa - radius * radius * baba;
                    const float h = k1 * k1 - k2 * k0;
                    if (h >= 0.0f) {
                        const float t = (-k1 - std::sqrt(h)) / k2;
                        const float y = baoa + t * bard;
                        // `y` is the position along the axis scaled by its squared length, so 0
                        // and `baba` are the two ends. Outside them the infinite cylinder was hit
                        // where the capsule has no side, and the caps below decide.
                        if (t >= 0.0f && y > 0.0f && y < baba) best = t;
                    }
                }
            }
            for (const glm::vec3& end : {a, b}) {
                const float t = SphereEntry(o, d, end, radius);
                // Part of each end sphere lies within the cylinder, but there the side is met
                // earlier, so the smallest distance is the true entry.
                if (t >= 0.0f && t < best) best = t;
            }
            if (!(best <= limit)) return false;
            distance = std::min(best, maxDistance);
            const glm::vec3 p = o + d * best;
            const glm::vec3 n = p - ClosestOnSegment(a, b, p);
            const float len = glm::length(n);
            normal = len > 1e-12f ? n / len : -d;
            return true;
        }
    }
    return false;
}

}  // namespace engine
