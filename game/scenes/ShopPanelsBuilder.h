#pragma once
// The garage's upgrade, paint and settings panels, each from its own layout file, with the
// components behind them bound to their controls.
#include "engine/core/Scene.h"

class Selector;

class ShopPanelsBuilder {
public:
    // `selector` holds the bikes the panels work on.
    static void build(engine::Scene& scene, Selector& selector);
};
