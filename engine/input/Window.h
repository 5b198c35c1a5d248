#pragma once
// The game's window with its GL context: OpenGL 3.3 core on the desktop, GLES 3.0 on Android.
// For headless screenshots it opens an offscreen context instead (SDL's "offscreen" video driver,
// which needs no display; failing that, a hidden window on the display there is, as under Xvfb).
#include <glm/glm.hpp>
#include <string>

struct SDL_Window;

namespace engine {

class Window {
public:
    struct Settings {
        std::string title = "MotoRoam";
        glm::ivec2 size{1280, 720};
        bool offscreen = false;
        bool vsync = true;
    };

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False when no window or context could be made; error() says why.
    bool open(const Settings& settings);
    const std::string& error() const { return error_; }
    bool offscreen() const { return offscreen_; }
    bool gles() const { return gles_; }

    // In window coordinates, which mouse and touch positions use.
    glm::ivec2 size() const;
    // In pixels, what the renderer draws (larger than size() on high-density screens).
    glm::ivec2 drawableSize() const;
    void swap();
    void toggleFullscreen();
    bool fullscreen() const;

private:
    bool create(const Settings& settings, bool hidden);
    void close();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    bool offscreen_ = false;
    bool gles_ = false;
    std::string error_;
};

} // namespace engine
