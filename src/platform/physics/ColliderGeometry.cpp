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
    if (disc < 0.0f) return -1.0f;
    return -b - std::sqrt(disc);
}
}  // namespace

glm::vec3 ColliderGeometry::SegmentA() const {
    if (kind != Kind::Capsule) return center;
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
            const glm::vec3 local = glm::inverse(rotation) * (p - center);
            return center + rotation * glm::clamp(local, -halfExtents, halfExtents);
        }
        case Kind::Sphere:
        case Kind::Capsule: {
            const glm::vec3 q = ClosestOnSegment(SegmentA(), SegmentB(), p);
            const glm::vec3 d = p - q;
            const float len = glm::length(d);
            return len <= radius ? p : q + d * (radius / len);
        }
    }
    return p;
}

bool ColliderGeometry::Contains(const glm::vec3& p) const {
    const glm::vec3 q = ClosestPoint(p);
    return glm::dot(q - p, q - p) <= 1e-12f;
}

bool ColliderGeometry::OverlapsSphere(const glm::vec3& c, float r) const {
    const glm::vec3 q = ClosestPoint(c);
    return glm::dot(q - c, q - c) <= r * r;
}

bool ColliderGeometry::Raycast(const glm::vec3& o, const glm::vec3& d, float maxDistance, float& distance,
                               glm::vec3& normal) const {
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
                if (std::abs(ld[i]) < 1e-12f) {
                    if (std::abs(lo[i]) > h) return false;
                    continue;
                }
                float t1 = (-h - lo[i]) / ld[i];
                float t2 = (h - lo[i]) / ld[i];
                if (t1 > t2) std::swap(t1, t2);
                if (t1 > tmin) {
                    tmin = t1;
                    hitAxis = i;
                }
                tmax = std::min(tmax, t2);
                if (tmin > tmax) return false;
            }
            if (hitAxis < 0 || tmin < 0.0f || tmin > limit) return false;
            glm::vec3 n(0.0f);
            n[hitAxis] = ld[hitAxis] > 0.0f ? -1.0f : 1.0f;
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
                if (k2 > 1e-9f * baba) {
                    const float k1 = baba * glm::dot(d, oa) - baoa * bard;
                    const float k0 = baba * glm::dot(oa, oa) - baoa * baoa - radius * radius * baba;
                    const float h = k1 * k1 - k2 * k0;
                    if (h >= 0.0f) {
                        const float t = (-k1 - std::sqrt(h)) / k2;
                        const float y = baoa + t * bard;
                        if (t >= 0.0f && y > 0.0f && y < baba) best = t;
                    }
                }
            }
            for (const glm::vec3& end : {a, b}) {
                const float t = SphereEntry(o, d, end, radius);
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
