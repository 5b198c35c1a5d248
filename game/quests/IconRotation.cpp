/*
 * Fills a marker's text lines, skipping those without a handle, and turns the label toward the
 * bike found at start on a repeating timer.
 */
#include "game/quests/IconRotation.h"

#include "engine/core/MathUtil.h"
#include "engine/runtime/SceneHelpers.h"
#include "game/riding/BikeControl.h"

void IconRotation::start() {
    if (auto* bike = engine::findObjectOfType<BikeControl>()) player = bike->transform();
    invokeRepeating("RotateIcon", kTurnPeriod, kTurnPeriod, [this] { RotateIcon(); });
}

void IconRotation::UpdateQuestData(const std::string& _questName, const std::string& _textPurpose,
                                   const std::string& _textReward, const std::string& _targetLVL) {
    if (nameLable) nameLable->text = _questName;
    if (purposeLable) purposeLable->text = _textPurpose;
    if (rewardLable) rewardLable->text = _textReward;
    if (targetLVL) targetLVL->text = _targetLVL;
}

void IconRotation::RotateIcon() {
    if (!player || !textLable) return;
    glm::vec3 look = player->position() - textLable->position();
    const float distance = glm::length(look);
    // Measured before the height is dropped, so height counts: a bike 3 m across and 4 m below is
    // 5 m away and still turns the label.
    if (distance > maxDistanceToRotate || distance < minDistanceToRotate) return;
    // Keeps the label upright: it turns about the vertical only.
    look.y = 0.0f;
    if (glm::dot(look, look) < 1e-6f) return; // straight above or below: no horizontal direction
    textLable->setRotation(engine::math::lookRotation(glm::normalize(look)));
}
