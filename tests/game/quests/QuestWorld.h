#pragma once
// The world scene from a fresh store, with every region on (so all ground is in the physics world)
// and no traffic, for tests of the challenges: their content, markers, runs and results.
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/LevelGM.h"
#include "game/core/SceneLoadingmanager.h"
#include "game/garage/Selector.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestsManager.h"
#include "game/riding/BikeControl.h"
#include "game/save/SaveSystem.h"
#include "game/ui/UI_GamePlayScene.h"
#include "game/world/ComponentsLoader.h"
#include "support/GameFixture.h"

#include <optional>

class QuestWorld : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        modeIndex_ = LevelGM::modeIndex;
    }
    void TearDown() override {
        LevelGM::modeIndex = modeIndex_;
        GameFixture::TearDown();
    }

    void loadWorld() {
        SceneLoadingmanager::Instance()._playMode = SceneLoadingmanager::PlayMode::freeMode;
        load("Freeroam");
        using Type = ComponentsLoader::WorldComponentType;
        for (Type type : {Type::CITY, Type::OFFROAD, Type::AIRPORT, Type::PORT})
            ComponentsLoader::Instance().LoadComponent(type, true);
        runFrames(1);
    }

    QuestsManager& quests() { return QuestsManager::Instance(); }
    UI_GamePlayScene& ui() { return UI_GamePlayScene::Instance(); }
    BikeControl& bike() { return *GameManager::Instance().currentBike; }

    // Puts the bike there at rest and lets the physics world see it.
    void moveBike(const glm::vec3& position, float yaw = 0.0f, int frames = 3) {
        bike().transform().setPositionAndRotation(position + glm::vec3(0.0f, 0.5f, 0.0f),
                                                  engine::math::euler(0.0f, yaw, 0.0f));
        bike().rigidbody->setVelocity(glm::vec3(0.0f));
        runFrames(frames);
    }

    std::vector<Quest*> markers(QuestType type) {
        std::vector<Quest*> found;
        for (const auto& marker : quests().waypoints)
            if (Quest* quest = marker ? marker->getComponent<Quest>() : nullptr; quest && quest->type == type)
                found.push_back(quest);
        return found;
    }
    std::int32_t cash() { return SaveSystem::CreateOrGetSaves().currency_dollars; }

    // A finger on the named control: only an active one that takes input answers.
    bool click(const std::string& name) {
        for (engine::GameObject* object : activeScene().objects())
            if (object->name() == name && object->activeInHierarchy())
                if (auto* button = object->getComponent<engine::Button>(); button && button->acceptsInput()) {
                    button->click();
                    return true;
                }
        return false;
    }
    bool shown(const char* name) {
        for (engine::GameObject* object : activeScene().objects())
            if (object->name() == name && object->activeInHierarchy()) return true;
        return false;
    }

    // What a wheel would stand on there: the first solid surface below, past the bikes.
    std::optional<engine::RaycastHit> groundUnder(const glm::vec3& point) {
        engine::PhysicsWorld& physics = activeScene().service<engine::PhysicsWorld>();
        const engine::Transform& bikes = GameManager::Instance().bikeSelector->transform().root();
        for (const engine::RaycastHit& hit :
             physics.raycastAll(point + glm::vec3(0.0f, 40.0f, 0.0f), {0.0f, -1.0f, 0.0f}, 80.0f))
            if (!hit.collider->isTrigger() && &hit.collider->transform().root() != &bikes) return hit;
        return std::nullopt;
    }

private:
    std::int32_t modeIndex_ = 0;
};
