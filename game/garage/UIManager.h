#pragma once
// The garage's menu controller. So far it offers the two rides into the world.
#include "game/core/Singleton.h"

class UIManager : public Singleton<UIManager> {
public:
    bool isFreeRide = false;

    void EnterTrafficMode();
    void EnterFreeMode();
};
