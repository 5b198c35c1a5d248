#pragma once
// Every authored level of the six challenge types, read from content/quests/ (one file a type).
// A fault stops the world's build with a message naming the file, the level and the field.
#include "game/quests/DriftXQuestData.h"
#include "game/quests/JumpXQuestData.h"
#include "game/quests/ParcourQuestData.h"
#include "game/quests/SpeedCameraQuestData.h"
#include "game/quests/StreetXQuestData.h"
#include "game/quests/TimerQuestData.h"

#include <vector>

struct QuestCatalogue {
    std::vector<TimerQuestData> timerQuestData;
    std::vector<SpeedCameraQuestData> speedCameraQuestData;
    std::vector<JumpXQuestData> jumpXQuestData;
    std::vector<DriftXQuestData> driftXQuestData;
    std::vector<ParcourQuestData> parcourQuestData;
    std::vector<StreetXQuestData> streetXQuestData;

    static QuestCatalogue load();
    static const char* fileOf(QuestType type); // under the content folder
};
