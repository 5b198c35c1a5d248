/*
 * Makes and destroys the SDL window and its GL context. Opening closes whatever was open, then
 * tries one way for a visible window, or up to two for offscreen drawing. Each attempt begins by
 * clearing the leftovers of the one before, so a failed attempt may stop halfway. SDL keeps only
 * its latest error, so messages are copied before further SDL calls can replace them. Without a
 * window, sizes are zero, and swapping or toggling does nothing.
 */
#include "engine/input/Window.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <cstdlib>
#include <epoxy/gl.h>

namespace engine {

namespace {
bool hasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }
} // namespace

Window::~Window() { close(); }

// Goes in the reverse order of creation: context, window, video subsystem. Clearing the fields
// makes a second call harmless.
void Window::close() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    context_ = nullptr;
    window_ = nullptr;
    videoStarted_ = false;
}

bool Window::open(const Settings& settings) {
    close();
    offscreen_ = settings.offscreen;
    if (!settings.offscreen) {
        if (create(settings, false)) return true;
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        close();
        return false;
    }
    // The hint covers the first attempt only. It is reset before the fallback, which needs SDL to
    // choose the real display's driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    const bool made = create(settings, true);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (made) return true;
    const std::string offscreenFault = SDL_GetError();
    if (hasDisplay() && create(settings, true)) {
        Log::info("offscreen video driver unavailable (" + offscreenFault + "): drawing in a hidden window");
        return true;
    }
    error_ = "no offscreen GL context (" + offscreenFault + "); run under a virtual display such as xvfb-run";
    close();
    return false;
}

// Returns false as soon as a step fails and leaves what was made so far for the next close().
bool Window::create(const Settings& settings, bool hidden) {
    close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    videoStarted_ = true;
#ifdef __ANDROID__
    // SDL reads the GL attributes when it creates the window and context, so they are set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    // The renderer draws into its own frame image; the window only receives a copy.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.size.x,
                               settings.size.y, flags);
    if (!window_) return false;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0) return false;
    // epoxy asks the current context, so this has to follow SDL_GL_MakeCurrent.
    gles_ = !epoxy_is_desktop_gl();
    if (!hidden) {
        if (settings.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1); // adaptive, else plain
        if (!settings.vsync) SDL_GL_SetSwapInterval(0);
        SDL_DisableScreenSaver(); // the screen must not dim or sleep while the game runs
    }
    return true;
}

glm::ivec2 Window::size() const {
    glm::ivec2 s(0);
    if (window_) SDL_GetWindowSize(window_, &s.x, &s.y);
    return s;
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 s(0);
    if (window_) SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
    return s;
}

void Window::swap() {
    if (window_ && !offscreen_) SDL_GL_SwapWindow(window_);
}

bool Window::fullscreen() const {
    // The desktop flag is made of several bits, one of them shared with plain full screen, so the
    // whole mask is compared.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::toggleFullscreen() {
    if (window_ && !offscreen_) SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

} // namespace engine
