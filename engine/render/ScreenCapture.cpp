#include "engine/render/ScreenCapture.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
struct CaptureState {
    ScreenCapture::Capturer capturer;
    std::filesystem::path folder;
    bool reportedMissingContext = false;
};
CaptureState& state() {
    static CaptureState value;
    return value;
}
} // namespace

void ScreenCapture::install(Capturer capturer) {
    state().capturer = std::move(capturer);
    state().reportedMissingContext = false;
}

void ScreenCapture::setFolder(std::filesystem::path folder) { state().folder = std::move(folder); }

bool ScreenCapture::capture(const std::filesystem::path& file) {
    CaptureState& s = state();
    if (!s.capturer) {
        if (!s.reportedMissingContext) Log::info("screen capture: no GL context, nothing written");
        s.reportedMissingContext = true;
        return false;
    }
    std::filesystem::path target = file.is_absolute() || s.folder.empty() ? file : s.folder / file;
    bool written = s.capturer(target);
    if (!written) Log::warning("screen capture: could not write " + target.string());
    return written;
}

} // namespace engine
