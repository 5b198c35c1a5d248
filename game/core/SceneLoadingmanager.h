#pragma once
// Survives every scene load: carries the play mode and a pending respawn position into the world,
// and turns the count of won challenges into the mission progress percentage.
#include "game/core/Singleton.h"

#include <cstdint>
#include <glm/glm.hpp>

class SceneLoadingmanager : public Singleton<SceneLoadingmanager> {
public:
    enum class PlayMode : std::int32_t { trafficMode = 0, freeMode = 1 };

    PlayMode _playMode = PlayMode::trafficMode;
    std::int32_t maxMissionWins = 60;
    std::int32_t currentMissionsWins = 0;
    glm::vec3 bikePosition{0.0f};

    void awake() override;

    void LoadWorldScene(PlayMode playMode);
    // Reloads the world after 0.2 s with the bike at the spawn point nearest to it.
    void LoadWorldScene();
    void LoadWorld();
    float CalculateProgress(bool missionComplete);
};
