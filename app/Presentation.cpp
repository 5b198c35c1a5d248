#include "app/Presentation.h"

#include "engine/core/Engine.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/input/Window.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"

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
    if (!settings.offscreen) input_ = std::make_unique<engine::SdlInputBackend>(*window_);
    return true;
}

void Presentation::pumpEvents(engine::Engine& engine) {
    if (!input_) return;
    input_->setPauseListener([&engine](bool paused) { engine.setPaused(paused); });
    input_->pump(engine.input());
}

bool Presentation::quitRequested() const { return input_ && input_->quitRequested(); }

void Presentation::render(engine::Engine& engine) {
    if (!renderer_) return;
    renderer_->render(window_->drawableSize(), engine.scenes().activeScene().service<engine::RenderSettings>());
    if (window_->offscreen()) return;
    renderer_->present(0, window_->drawableSize());
    window_->swap();
}

bool Presentation::screenshot(const std::filesystem::path& file) { return renderer_ && engine::ScreenCapture::capture(file); }
