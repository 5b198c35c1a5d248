/*
 * Settles where a capture goes, hands it to the current capturer and turns a failed write into a
 * logged warning and a false result.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Log.h"

namespace engine {

void ScreenCapture::setCapturer(Capturer capturer) {
    capturer_ = std::move(capturer);
    // A change of capturer lets the missing-context message be logged once more.
    reportedMissingContext_ = false;
}

bool ScreenCapture::capture(const std::filesystem::path& file) {
    if (!capturer_) {
        if (!reportedMissingContext_) Log::info("screen capture: no GL context, nothing written");
        reportedMissingContext_ = true;
        return false;
    }
    std::filesystem::path target = file.is_absolute() || folder_.empty() ? file : folder_ / file;
    bool written = capturer_(target);
    if (!written) Log::warning("screen capture: could not write " + target.string());
    return written;
}

} // namespace engine
