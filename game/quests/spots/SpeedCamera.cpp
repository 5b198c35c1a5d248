/*
 * Takes the bike's speed when it leaves the trigger and settles it in CloseEvent. Reaching a tier
 * destroys the camera's object; otherwise the camera stays and the UI shows a bonus, which may be
 * 0.
 */
#include "game/quests/spots/SpeedCamera.h"

#include "engine/physics/Collider.h"
#include "engine/runtime/SceneHelpers.h"
#include "game/quests/spots/SpotTiers.h"
#include "game/riding/BikeControl.h"
#include "game/ui/UI_GamePlayScene.h"

void SpeedCamera::onTriggerExit(engine::Collider& other) {
    controller = other.gameObject().getComponent<BikeControl>();
    if (!controller) return;
    currentSpeed = controller->speed;
    CloseEvent();
}

void SpeedCamera::CloseEvent() {
    // SettleTiers may pay several tiers in one pass but returns the last reward, so it serves here
    // as a sign of a win.
    const std::int32_t reward =
        SettleTiers(QuestType::SpeedCamera, &QuestsManager::currentSpeedCameraQuestData, getComponent<Quest>(),
                    questIndex, [this](const SpeedCameraRewardConfiguration& tier) {
                        return static_cast<float>(tier.maxSpeed) <= currentSpeed;
                    });
    if (reward != 0) return engine::destroy(gameObject());
    const SpeedCameraQuestData* level = QuestsManager::Instance().currentSpeedCameraQuestData;
    // With a minimum of 80, a pass at 80 that reaches no tier shows the default reward, and one at
    // 79 shows 0, as does having no current level.
    const bool fastEnough = level && currentSpeed >= level->minimalSpeed;
    startRoutine(UI_GamePlayScene::Instance().ShowSpeedCameraBonus(fastEnough ? static_cast<float>(level->defaultReward)
                                                                              : 0.0f));
}
