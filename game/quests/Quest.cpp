/*
 * Fills a marker's label once at start and reacts to bikes entering or leaving its trigger. The
 * label's text comes from the level record the quests manager currently holds for the marker's
 * type, so that record must be set before start runs. Entering a course marker asks the ride
 * interface for its panel; leaving hides it.
 */
#include "game/quests/Quest.h"

#include "engine/physics/Collider.h"
#include "game/core/LevelGM.h"
#include "game/quests/QuestLabels.h"
#include "game/quests/QuestsManager.h"
#include "game/riding/BikeControl.h"
#include "game/save/SaveSystem.h"
#include "game/ui/UI_GamePlayScene.h"

#include <sstream>

namespace {

// A float as a person writes it: 2.5, 1500, never 1500.000000.
std::string general(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// With no current record the label keeps the text it had; with one, the purpose line is cleared,
// since a course shows only name, reward and level.
template <class Data> void courseLabel(const Data* set, IconRotation& icon, QuestType type) {
    if (set)
        icon.UpdateQuestData(QuestTypeLabel(type), "", std::to_string(set->reward) + "$",
                             std::to_string(set->targetLvl));
}

} // namespace

void Quest::start() {
    if (_icon) SetupQuestLable(*_icon);
}

void Quest::SetupQuestLable(IconRotation& icon) const {
    const QuestsManager& quests = QuestsManager::Instance();
    switch (type) {
    case QuestType::TimeTrial: return courseLabel(quests.currentTimerQuestData, icon, type);
    case QuestType::Parcour: return courseLabel(quests.currentParcourQuestData, icon, type);
    case QuestType::StreetX: return courseLabel(quests.currentStreetXQuestData, icon, type);
    case QuestType::DriftX: return courseLabel(quests.currentDriftXQuestData, icon, type);
    case QuestType::SpeedCamera:
        // The first tier in the list stands for the whole set on the label. Without a record or
        // tiers, the label is left as it is.
        if (const SpeedCameraQuestData* set = quests.currentSpeedCameraQuestData; set && !set->rewards.empty()) {
            const char* unit = SaveSystem::CreateOrGetSettingsSaves().calculateMethod == 0 ? " km/h" : " mi/h";
            icon.UpdateQuestData(QuestTypeLabel(type), std::to_string(set->rewards.front().maxSpeed) + unit,
                                 general(set->rewards.front().reward) + "$", std::to_string(set->targetLvl));
        }
        return;
    case QuestType::JumpX:
        if (const JumpXQuestData* set = quests.currentJumpXQuestData; set && !set->rewards.empty())
            icon.UpdateQuestData(QuestTypeLabel(type), general(set->rewards.front().maxDistance) + " m",
                                 std::to_string(set->rewards.front().reward) + "$", std::to_string(set->targetLvl));
        return;
    }
    // Reached only by a type value outside the cases above, since each of them returns; it blanks
    // all four lines.
    icon.UpdateQuestData("", "", "", "");
}

void Quest::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().getComponent<BikeControl>()) return;
    // Set for spot markers too; only the panel below is limited to course types.
    LevelGM::modeIndex = 1;
    if (IsCourseType(type)) UI_GamePlayScene::Instance().EnableDisableQuestPanel(false, type, questIndex);
}

void Quest::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().getComponent<BikeControl>()) return;
    // Needs no type check: hiding a panel that a spot marker never opened changes nothing for it.
    if (UI_GamePlayScene& ui = UI_GamePlayScene::Instance(); ui.questPanel) ui.questPanel->setActive(false);
}
