#include "engine/render/OcclusionMap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr int kCorners = 8;
constexpr int kMinimumHull = 3;

glm::vec3 corner(const Bounds& box, int index) {
    return {(index & 1) ? box.max.x : box.min.x, (index & 2) ? box.max.y : box.min.y,
            (index & 4) ? box.max.z : box.min.z};
}

float perpDot(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

// Counter-clockwise, without the points inside.
std::vector<glm::vec2> convexHull(std::vector<glm::vec2> points) {
    std::sort(points.begin(), points.end(),
              [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<glm::vec2> hull(2 * points.size());
    std::size_t k = 0;
    for (const glm::vec2& p : points) { // lower side
        while (k >= 2 && perpDot(hull[k - 1] - hull[k - 2], p - hull[k - 2]) <= 0.0f) --k;
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) { // upper side
        while (k >= lower && perpDot(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

} // namespace

void OcclusionMap::begin(const glm::mat4& view, const glm::mat4& projection, float aspect, float nearDistance) {
    // Only a perspective projection has a w that is the depth, and that is all this map knows.
    active_ = projection[3][3] == 0.0f && projection[2][3] != 0.0f && aspect > 0.0f;
    anyCovered_ = false;
    if (!active_) return;
    view_ = view;
    projection_ = projection;
    near_ = std::max(nearDistance, 1e-3f);
    // The NDC x, y of an eye-space point at depth w are a 2x2 map of its x, y over w, moved; undone here.
    const glm::mat2 toNdc(projection[0][0], projection[0][1], projection[1][0], projection[1][1]);
    rayOfNdc_ = glm::inverse(toNdc);
    rayOffset_ = rayOfNdc_ * glm::vec2(projection[2][0], projection[2][1]);
    size_ = {kCellsAcross, std::max(1, static_cast<int>(std::lround(kCellsAcross / aspect)))};
    cells_.assign(static_cast<std::size_t>(size_.x * size_.y), 0.0f);
}

glm::vec2 OcclusionMap::toCells(const glm::vec3& eye) const {
    const glm::vec4 clip = projection_ * glm::vec4(eye, 1.0f);
    return (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(size_);
}

// On the eye-space plane normal . p = offset, a ray at depth w meets it where 1 / w is linear in
// the NDC, so in the cells.
OcclusionMap::Plane OcclusionMap::inverseDepth(const glm::vec3& normal, float offset) const {
    const glm::vec2 n(normal);
    const glm::vec2 g = glm::transpose(rayOfNdc_) * n;
    const glm::vec2 cellsToNdc = 2.0f / glm::vec2(size_);
    return {g.x * cellsToNdc.x / offset, g.y * cellsToNdc.y / offset,
            (glm::dot(n, rayOffset_) - g.x - g.y - normal.z) / offset};
}

void OcclusionMap::add(const Bounds& box, const glm::mat4& model) {
    if (!active_) return;
    const glm::mat4 toEye = view_ * model;
    std::array<glm::vec3, kCorners> eye{};
    glm::vec3 middle(0.0f);
    for (int i = 0; i < kCorners; ++i) {
        eye[static_cast<std::size_t>(i)] = glm::vec3(toEye * glm::vec4(corner(box, i), 1.0f));
        middle += eye[static_cast<std::size_t>(i)] / static_cast<float>(kCorners);
    }
    // The faces turned to the eye: a ray through the box enters it through the last of them.
    std::vector<Plane> faces;
    for (int axis = 0; axis < 3; ++axis) {
        const int bit = 1 << axis, first = 1 << ((axis + 1) % 3), second = 1 << ((axis + 2) % 3);
        for (int side : {0, bit}) {
            const glm::vec3& origin = eye[static_cast<std::size_t>(side)];
            glm::vec3 normal = glm::cross(eye[static_cast<std::size_t>(side | first)] - origin,
                                          eye[static_cast<std::size_t>(side | second)] - origin);
            if (glm::dot(normal, origin - middle) < 0.0f) normal = -normal; // outwards
            const float offset = glm::dot(normal, origin);
            if (!(offset < 0.0f)) continue; // the eye is on its inner side (or the box is flat)
            faces.push_back(inverseDepth(normal, offset));
        }
    }
    if (faces.empty()) return; // the eye is inside
    // Its outline, cut at the near distance: what comes nearer is not drawn, so hides nothing.
    std::vector<glm::vec2> outline;
    auto depth = [&eye](int i) { return -eye[static_cast<std::size_t>(i)].z; };
    for (int i = 0; i < kCorners; ++i) {
        if (depth(i) >= near_) outline.push_back(toCells(eye[static_cast<std::size_t>(i)]));
        for (int bit : {1, 2, 4}) {
            const int j = i | bit;
            if (j == i || (depth(i) >= near_) == (depth(j) >= near_)) continue;
            const float t = (near_ - depth(i)) / (depth(j) - depth(i));
            outline.push_back(toCells(glm::mix(eye[static_cast<std::size_t>(i)], eye[static_cast<std::size_t>(j)], t)));
        }
    }
    if (outline.size() < kMinimumHull) return;
    fill(convexHull(std::move(outline)), faces);
}

void OcclusionMap::fill(const std::vector<glm::vec2>& hull, const std::vector<Plane>& faces) {
    if (hull.size() < kMinimumHull) return;
    glm::vec2 low = hull.front(), high = hull.front();
    for (const glm::vec2& p : hull) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const int firstRow = std::max(static_cast<int>(std::floor(low.y)), 0);
    const int lastRow = std::min(static_cast<int>(std::ceil(high.y)) - 1, size_.y - 1);
    const float nearest = 1.0f / near_;
    for (int y = firstRow; y <= lastRow; ++y) {
        // The cells of the row wholly inside the outline: each edge bounds the cell's middle from
        // one side, by half the edge's slope over a cell more than the middle itself.
        const float middleY = static_cast<float>(y) + 0.5f;
        float from = 0.5f, to = static_cast<float>(size_.x) - 0.5f;
        for (std::size_t i = 0; i < hull.size(); ++i) {
            const glm::vec2& start = hull[i];
            const glm::vec2 edge = hull[(i + 1) % hull.size()] - start;
            const float margin = 0.5f * (std::abs(edge.x) + std::abs(edge.y));
            // The edge's value at x is slope * x + offset; it must reach the margin.
            const float slope = -edge.y;
            const float offset = edge.x * (middleY - start.y) + edge.y * start.x;
            if (slope > 0.0f) from = std::max(from, (margin - offset) / slope);
            else if (slope < 0.0f) to = std::min(to, (margin - offset) / slope);
            else if (offset < margin) to = -1.0f;
        }
        const int firstCell = std::max(static_cast<int>(std::ceil(from - 0.5f)), 0);
        const int lastCell = std::min(static_cast<int>(std::floor(to - 0.5f)), size_.x - 1);
        for (int x = firstCell; x <= lastCell; ++x) {
            const glm::vec2 cell(static_cast<float>(x) + 0.5f, middleY);
            // The farthest the box's surface may be over the cell, and the nearest.
            float far = nearest, near = nearest;
            for (const Plane& face : faces) {
                far = std::min(far, face.at(cell) - face.spread());
                near = std::min(near, face.at(cell) + face.spread());
            }
            if (far <= 0.0f || near >= nearest) continue; // cut by the near distance somewhere in the cell
            float& stored = cells_[static_cast<std::size_t>(y * size_.x + x)];
            stored = std::max(stored, far);
            anyCovered_ = true;
        }
    }
}

bool OcclusionMap::hides(const Bounds& box) const {
    if (empty()) return false;
    float nearest = 0.0f;
    glm::vec2 low(static_cast<float>(size_.x), static_cast<float>(size_.y)), high(0.0f);
    for (int i = 0; i < kCorners; ++i) {
        const glm::vec3 eye(view_ * glm::vec4(corner(box, i), 1.0f));
        if (-eye.z < near_) return false;
        nearest = std::max(nearest, -1.0f / eye.z);
        const glm::vec2 cell = toCells(eye);
        low = glm::min(low, cell);
        high = glm::max(high, cell);
    }
    const glm::ivec2 first = glm::max(glm::ivec2(glm::floor(low)), glm::ivec2(0));
    const glm::ivec2 last = glm::min(glm::ivec2(glm::ceil(high)) - 1, size_ - 1);
    if (first.x > last.x || first.y > last.y) return false; // off the map: the frustum's to judge
    for (int y = first.y; y <= last.y; ++y)
        for (int x = first.x; x <= last.x; ++x)
            if (cells_[static_cast<std::size_t>(y * size_.x + x)] <= nearest) return false;
    return true;
}

} // namespace engine
