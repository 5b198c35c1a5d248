#pragma once
// The world's catalogue of challenges: for each type the authored levels, the current one picked
// from the saves, a start marker for every open task of it, the start of course runs, and the
// settling of every result (the task stored, the cash paid, the level advanced, the markers
// placed again).
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/core/Singleton.h"
#include "game/quests/QuestCatalogue.h"

#include <cstdint>
#include <vector>

class GetFreeCoinsEvent;

// The authored levels of each type are the catalogue's arrays (timerQuestData, ...).
class QuestsManager : public Singleton<QuestsManager>, public QuestCatalogue {
public:
    engine::Handle<engine::Transform> questParent;
    engine::Handle<engine::Transform> playerTransform;

    // The current set of each type: an element of the arrays above, or none when no authored
    // level matches the saved one.
    TimerQuestData* currentTimerQuestData = nullptr;
    SpeedCameraQuestData* currentSpeedCameraQuestData = nullptr;
    JumpXQuestData* currentJumpXQuestData = nullptr;
    DriftXQuestData* currentDriftXQuestData = nullptr;
    ParcourQuestData* currentParcourQuestData = nullptr;
    StreetXQuestData* currentStreetXQuestData = nullptr;

    std::vector<engine::Handle<engine::GameObject>> waypoints;
    std::vector<engine::Handle<GetFreeCoinsEvent>> waypointsFreeMoney; // hidden with the markers
    std::int32_t lastReward = 0;
    bool isQuestRunning = false;

    // The arrays take the catalogue's levels; done before the object is first active.
    void setCatalogue(QuestCatalogue catalogue);

    void awake() override;
    void start() override;

    void GetCurrentDataSetByQuestTypeLvl();
    void ResetTargetLvlvs();
    void CreateAwailableQuestWaypoints();
    void DisableQuestWaypoints();
    void CompleteQuestData(engine::GameObject& quest, std::int32_t index);
    void RunTimerEvent(std::int32_t questIndex);
    void RunParcourEvent(std::int32_t questIndex);
    void RunStreetEvent(std::int32_t questIndex);
    void RunDriftEvent(std::int32_t questIndex);
    void RunJumpEvent(std::int32_t) {}
    void RunSpeedCameraEvent(std::int32_t) {}
    void SaveCompletedLvl(QuestType _type_, std::int32_t _questIndex_, bool isWinEvent, std::int32_t reward);

    // The current set's reward shown on offers (0 for spot types and for a type with no set).
    std::int32_t CourseReward(QuestType type) const;
    // The position in the current set of the type's `task`-th own task, as a garage level button
    // and the career series number them: a level's own tasks, never the earlier levels' it repeats.
    std::int32_t CareerTaskPosition(QuestType type, std::int32_t task);

private:
    // Calls `visit(levels, current)` with the arrays of `type`.
    template <class Visit> void withType(QuestType type, Visit&& visit);
    template <class Data> void placeMarkers(Data* current);
};
