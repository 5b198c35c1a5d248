/*
 * Looks names up without inserting them, so reading an unset parameter gives its default and
 * leaves the maps unchanged.
 */
#include "engine/animation/AnimatorParameters.h"

namespace engine {

float AnimatorParameters::getFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

bool AnimatorParameters::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

} // namespace engine
