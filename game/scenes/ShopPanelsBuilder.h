#pragma once
// The garage's upgrade, paint and settings panels, each from its own layout file, with the
// components behind them bound to their controls and handed to the garage's menu controller.
#include "engine/core/Scene.h"
#include "engine/ui/UiOperations.h"

class UIManager;

class ShopPanelsBuilder {
public:
    // `operations` are the garage's own, to which the settings' quality choice is added.
    static void build(engine::Scene& scene, engine::UiOperations& operations, UIManager& menus);
};
