/*
 * Keeps one platform for the whole process: current() makes a local one on demand, and installing
 * null drops the old one so that the next current() makes another.
 */
#include "engine/services/SocialPlatform.h"

#include "engine/services/LocalSocialPlatform.h"

namespace engine {

namespace {
std::unique_ptr<SocialPlatform>& installed() {
    static std::unique_ptr<SocialPlatform> platform;
    return platform;
}
} // namespace

SocialPlatform& SocialPlatform::current() {
    if (!installed()) installed() = std::make_unique<LocalSocialPlatform>();
    return *installed();
}

void SocialPlatform::install(std::unique_ptr<SocialPlatform> platform) { installed() = std::move(platform); }

} // namespace engine
