#include "engine/render/DrawList.h"

#include <algorithm>
#include <limits>

namespace engine {

void DrawList::clear() {
    items_.clear();
    groups_.clear();
    batches_.clear();
    matrices_.clear();
}

void DrawList::add(const std::shared_ptr<const Mesh>& mesh, const Material& material, const glm::mat4& model,
                   std::size_t lightSet, float distanceSquared) {
    const bool transparent = material.seeThrough();
    // Groups are numbered as they first appear, not by address, so every run draws in one order.
    const std::size_t group =
        groups_.try_emplace(GroupKey{&material, mesh->id(), lightSet}, groups_.size()).first->second;
    items_.push_back({&mesh, &material, model, lightSet, distanceSquared, group, transparent});
}

void DrawList::finish() {
    // Solid groups go nearest first, and so do their instances: what is hidden behind them then
    // fails the depth test before it is shaded.
    std::vector<float> groupNearest(groups_.size(), std::numeric_limits<float>::infinity());
    for (const Item& item : items_) groupNearest[item.group] = std::min(groupNearest[item.group], item.distanceSquared);
    std::stable_sort(items_.begin(), items_.end(), [&groupNearest](const Item& a, const Item& b) {
        if (a.transparent != b.transparent) return b.transparent;
        if (a.transparent) return a.distanceSquared > b.distanceSquared;
        if (a.group != b.group) {
            const float nearA = groupNearest[a.group], nearB = groupNearest[b.group];
            return nearA != nearB ? nearA < nearB : a.group < b.group;
        }
        return a.distanceSquared < b.distanceSquared;
    });
    matrices_.reserve(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (i == 0 || item.transparent || item.group != items_[i - 1].group)
            batches_.push_back({*item.mesh, item.material, item.lightSet, matrices_.size(), 0, item.transparent});
        batches_.back().count++;
        matrices_.push_back(item.model);
    }
}

} // namespace engine
