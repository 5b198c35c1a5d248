#pragma once
// Everything the player sees and touches: the window (or, for a headless screenshot, an offscreen
// GL context), the renderer that draws the loaded scenes and the interface, and the SDL input
// back-end. A headless run without a screenshot never makes one, so it never touches SDL video.
// Opened while a service registry is current, which must outlive it (screenshots go through it).
#include <glm/vec2.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Engine;
class Renderer;
class SdlInputBackend;
class Window;
} // namespace engine

class Presentation {
public:
    struct Settings {
        int width = 1280;
        int height = 720;
        bool offscreen = false;
    };

    Presentation();
    ~Presentation();
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    // False when no window, context or renderer could be made; error() says why.
    bool open(const Settings& settings);
    bool isOpen() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }

    // Window mode: SDL's events into the engine's input; going to the background pauses the engine.
    void pumpEvents(engine::Engine& engine);
    bool quitRequested() const;
    // Shows the last frame drawn, then draws the one the engine has just run.
    void render(engine::Engine& engine);
    bool screenshot(const std::filesystem::path& file);
    // A frame of the loading screen: the scene's name over a progress bar (0 to 1).
    void showLoading(engine::Engine& engine, const std::string& scene, float progress);
    // The interface's canvases span a screen of this many pixels, whatever its shape; a headless
    // run with nothing to draw lays out at its --size as a window of that size would.
    static void fitCanvas(const glm::ivec2& pixels);

private:
    void fitCanvas() const; // to the window

    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::SdlInputBackend> input_;
    std::string error_;
    bool frameDrawn_ = false; // and not shown yet
};
