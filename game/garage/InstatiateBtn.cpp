#include "game/garage/InstatiateBtn.h"

#include "game/garage/GarageLevelButton.h"

void InstatiateBtn::awake() {
    for (int level = 0; level < kButtonCount; ++level) {
        engine::GameObject& copy = prefBtn.instantiate(transform());
        copy.setName(prefBtn.name() + std::to_string(level));
        GarageLevelButton* button = copy.getComponent<GarageLevelButton>();
        if (!button) button = &copy.addComponent<GarageLevelButton>();
        button->levelIndex = level;
        button->questType = questType;
    }
}
