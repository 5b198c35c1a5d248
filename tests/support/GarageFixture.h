#pragma once
// The real garage scene over a crafted store: the store is set up first, then "MainGarage" loads
// and runs its first frame. Controls are pressed by their names, as a player's script presses
// them. The catalogue's shared bike records are put back as they were after each test.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/garage/BikeCatalogue.h"
#include "game/garage/BikeSettings.h"
#include "game/garage/Selector.h"
#include "game/garage/UIManager.h"
#include "game/save/SaveSystem.h"
#include "support/GameFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

class GarageFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (const BikeEntry& entry : BikeCatalogue::bikes()) catalogue_.push_back(*entry.data);
    }
    void TearDown() override {
        for (std::size_t i = 0; i < catalogue_.size(); ++i) *BikeCatalogue::bikes()[i].data = catalogue_[i];
        GameFixture::TearDown();
    }

    // A store with this much money; bike 0 is owned and ridden, as in a fresh save.
    void money(int dollars, int gold) {
        ::SaveData saves = SaveSystem::CreateOrGetSaves();
        saves.currency_dollars = dollars;
        saves.currency_gold = gold;
        SaveSystem::SaveData(saves);
    }

    UIManager& enterGarage() {
        load("MainGarage");
        runFrames(1);
        return *engine::findObjectOfType<UIManager>();
    }

    engine::GameObject& named(const std::string& name, bool includeInactive = false) {
        for (engine::GameObject* object : activeScene().objects())
            if (object->name() == name && (includeInactive || object->activeInHierarchy())) return *object;
        throw std::runtime_error("no active " + name);
    }
    bool shown(const std::string& name) { return named(name, true).activeInHierarchy(); }
    std::string textOf(const std::string& name) { return named(name, true).getComponent<engine::Text>()->text(); }
    // Presses a control the way a player does: only an active, interactable one reacts.
    void press(const std::string& name) {
        named(name).getComponent<engine::Button>()->click();
        runFrames(1);
    }
    const BikeData& dataOf(int bike) { return *BikeCatalogue::bike(bike).data; }
    int lastBike() { return static_cast<int>(BikeCatalogue::bikes().size()) - 1; }

private:
    std::vector<BikeData> catalogue_;
};
