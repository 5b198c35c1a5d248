/*
 * Opens a window or an offscreen context with a renderer on it and draws the engine's frames
 * there. open() must succeed first: until then render() and showLoading() return at once and
 * screenshot() gives false. In a window, render() shows the previous picture before it draws the
 * new one, so the screen lags one frame behind; offscreen there is no swap. The canvas is fitted
 * to the window on opening and again whenever events are pumped.
 */
#include "app/Presentation.h"

#include "engine/core/SceneManager.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/input/Window.h"
#include "engine/render/Painter2D.h"
#include "engine/render/ReferenceViewport.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/runtime/Engine.h"
#include "engine/services/ServiceRegistry.h"
#include "engine/ui/Canvas.h"

#include <stdexcept>

Presentation::Presentation() = default;

// The renderer's GL objects go while the window's context still exists.
Presentation::~Presentation() {
    input_.reset();
    renderer_.reset();
    window_.reset();
}

bool Presentation::open(const Settings& settings) {
    window_ = std::make_unique<engine::Window>();
    engine::Window::Settings windowSettings;
    windowSettings.size = {settings.width, settings.height};
    windowSettings.offscreen = settings.offscreen;
    if (!window_->open(windowSettings)) {
        // Taken before the reset destroys the window.
        error_ = window_->error();
        window_.reset();
        return false;
    }
    try {
        renderer_ = std::make_unique<engine::Renderer>(window_->gles());
    } catch (const std::runtime_error& fault) {
        error_ = std::string("renderer: ") + fault.what();
        window_.reset();
        return false;
    }
    // An offscreen run has no input_, which makes pumpEvents() do nothing and quitRequested()
    // return false.
    if (!settings.offscreen) input_ = std::make_unique<engine::SdlInputBackend>(*window_);
    fitCanvas();
    return true;
}

void Presentation::pumpEvents(engine::Engine& engine) {
    if (!input_) return;
    // Set before the pump that may call it. The listener holds a reference, so the engine must
    // still exist whenever events are pumped.
    input_->setPauseListener([&engine](bool paused) { engine.setPaused(paused); });
    input_->pump(engine.input());
    fitCanvas(); // the window may have changed its shape
}

void Presentation::fitCanvas(const glm::ivec2& pixels) {
    const glm::vec2 size(pixels);
    engine::Canvas::setScreenRect(engine::ReferenceViewport::fit(size).windowInReference(size));
}

void Presentation::fitCanvas() const { fitCanvas(window_->drawableSize()); }

bool Presentation::quitRequested() const { return input_ && input_->quitRequested(); }

void Presentation::render(engine::Engine& engine) {
    if (!renderer_) return;
    const engine::RenderSettings& look = engine::RenderSettings::of(engine.scenes().activeScene());
    if (window_->offscreen()) return renderer_->render(window_->drawableSize(), look);
    // The last frame goes on screen only now: until the next one is drawn, the back buffer holds
    // it for the screen captures taken during the engine's frame.
    if (frameDrawn_) window_->swap();
    renderer_->renderToWindow(window_->drawableSize(), look);
    frameDrawn_ = true;
}

void Presentation::showLoading(engine::Engine& engine, const std::string& scene, float progress) {
    if (!renderer_) return;
    engine::Painter2D& paint = renderer_->overlay();
    // Positions here are in the 1920 x 1080 reference, not in window pixels.
    paint.rect({{0, 0}, {1920, 1080}}, {0.06f, 0.07f, 0.09f, 1.0f});
    engine::Painter2D::TextStyle title;
    title.size = 72.0f;
    paint.text("MOTOROAM", {{0, 600}, {1920, 720}}, engine::Color::white(), title);
    engine::Painter2D::TextStyle caption;
    caption.size = 36.0f;
    paint.text(scene == "Freeroam" ? "Loading the world" : "Loading", {{0, 470}, {1920, 540}},
               {0.8f, 0.82f, 0.86f, 1.0f}, caption);
    // The bar is 800 wide: a progress of 0.25 fills it from 560 to 760.
    engine::Rect bar{{560, 400}, {1360, 432}};
    paint.roundedRect(bar, 16.0f, {0.2f, 0.21f, 0.24f, 1.0f});
    paint.roundedRect({bar.min, {bar.min.x + (bar.max.x - bar.min.x) * progress, bar.max.y}}, 16.0f,
                      {1.0f, 0.55f, 0.1f, 1.0f});
    // The loading picture goes through render() like any other frame, so in a window the next
    // render() call is what swaps it onto the screen.
    render(engine);
}

bool Presentation::screenshot(const std::filesystem::path& file) {
    return renderer_ && engine::ServiceRegistry::current().screenCapture().capture(file);
}
