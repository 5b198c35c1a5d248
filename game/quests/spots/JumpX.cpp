/*
 * Scores a jump from the moment an airborne bike enters the trigger. Entry stores a base height
 * and starts the tracking, fixedUpdate raises the peak until the bike is grounded, and CloseEvent
 * settles the score.
 */
#include "game/quests/spots/JumpX.h"

#include "engine/physics/Collider.h"
#include "engine/runtime/SceneHelpers.h"
#include "game/quests/spots/SpotTiers.h"
#include "game/riding/BikeControl.h"
#include "game/ui/UI_GamePlayScene.h"

#include <algorithm>

void JumpX::onTriggerEnter(engine::Collider& other) {
    controller = other.gameObject().getComponent<BikeControl>();
    if (!controller || controller->grounded) return;
    currentYPosition = other.transform().position().y - yOffset;
    // The peak starts at the gate's own height, so a bike passing lower is still scored from
    // there.
    maxYposition = transform().position().y;
    startCalculating = true;
}

void JumpX::fixedUpdate() {
    if (!startCalculating || !controller) return;
    if (!controller->grounded) {
        maxYposition = std::max(maxYposition, controller->transform().position().y);
        return;
    }
    // A bike entering at height 10 has a base of 9 with the default offset; a peak of 14 then
    // scores (14 - 9) * 10 = 50.
    maxDistanceInAIR = (maxYposition - currentYPosition) * multiplayer;
    currentYPosition = 0.0f;
    startCalculating = false;
    CloseEvent();
}

void JumpX::CloseEvent() {
    const std::int32_t reward =
        SettleTiers(QuestType::JumpX, &QuestsManager::currentJumpXQuestData, getComponent<Quest>(), questIndex,
                    [this](const JumpXRewardConfiguration& tier) { return tier.maxDistance <= maxDistanceInAIR; });
    // A win removes the gate, so it cannot be scored again.
    if (reward != 0) return engine::destroy(gameObject());
    const JumpXQuestData* level = QuestsManager::Instance().currentJumpXQuestData;
    if (level && maxDistanceInAIR < level->minDistanceToReward)
        startRoutine(UI_GamePlayScene::Instance().ShowJumpLost());
}
