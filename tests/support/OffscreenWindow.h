#pragma once
// An offscreen window with a GL context, for tests that draw or read SDL events.
#include "engine/input/Window.h"

#include <dlfcn.h>
#include <link.h>
#include <memory>
#include <string>

namespace testsupport {

// Mesa keeps one-time state that nothing ever frees. When SDL unloads the GL driver as a test's
// window closes, LeakSanitizer can no longer see the driver's pointers to that state and calls it
// a leak; keeping every library loaded so far resident for the rest of the process avoids that.
inline void keepLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

// The window, or nullptr with the reason in `error` (the caller skips its test: only a machine
// that can make no GL context at all gets there).
inline std::unique_ptr<engine::Window> openOffscreenWindow(glm::ivec2 size, std::string& error) {
    auto window = std::make_unique<engine::Window>();
    engine::Window::Settings offscreen;
    offscreen.size = size;
    offscreen.offscreen = true;
    if (!window->open(offscreen)) {
        error = window->error();
        return nullptr;
    }
    keepLoadedLibraries();
    return window;
}

} // namespace testsupport
