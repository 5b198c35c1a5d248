// The services' side of the launch and the world: the keys read from configuration, the
// attribution connect at start and on every return to the foreground, and the free-coin spots
// standing on ground in every region.
#include "../quests/QuestWorld.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentFile.h"
#include "engine/services/LocalAnalyticsService.h"
#include "game/services/GetFreeCoinsEvent.h"
#include "game/services/ServiceKeys.h"
#include "game/world/WorldLayout.h"
#include "support/TempFolder.h"

#include <fstream>
#include <set>

// Checks outcomes from the files the services read and write. journal() opens the file anew on
// each call, so it includes what was added since the last one, and gives an empty list if there is
// no file.
class ServicesSetup : public QuestWorld {
protected:
    std::vector<std::string> journal() {
        std::ifstream in(folder / engine::LocalAnalyticsService::kJournalFile);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(ServicesSetup, TheAttributionConnectGoesOutAtStartAndOnEveryResumeOnly) {
    load("Launch");
    runFrames(1);
    // Compared as a whole line, so spacing counts as well as content.
    const std::string connect = R"({"attribution":"connect"})";
    EXPECT_EQ(journal(), std::vector<std::string>{connect});
    // The count tells the two directions apart: 1 after the start, still 1 after pausing, 2 after
    // resuming.
    engine->setPaused(true);
    EXPECT_EQ(journal().size(), 1u) << "nothing is sent on going to the background";
    engine->setPaused(false);
    runFrames(3); // into the garage: still the one component
    EXPECT_EQ(journal(), (std::vector<std::string>{connect, connect}));
}

// A first row that must load is followed by rows that each break one rule: a capital letter, 7
// digits, small letters, 31 characters. A null fault marks the row that should pass.
TEST_F(ServicesSetup, KeysOfAnotherShapeStopTheGameNamingTheField) {
    const struct {
        const char* ads;
        const char* api;
        const char* fault;
    } cases[] = {
        {"85460dcd", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", nullptr},
        {"85460DCD", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "ads.appKey is not 8 lower-case hexadecimal digits"},
        {"85460dc", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "ads.appKey is not 8 lower-case hexadecimal digits"},
        {"85460dcd", "abcdefghijklmnopqrstuvwxyz012345", "attribution.apiKey is not 32 upper-case letters and digits"},
        {"85460dcd", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", "attribution.apiKey is not 32 upper-case letters and digits"},
    };
    // The content folder is one setting for the whole process, so it is put back after each case;
    // otherwise later loads would look in a temporary folder that is gone.
    const std::filesystem::path original = engine::ContentFile::folder();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ads + std::string(" ") + c.api);
        TempFolder copy("motoroam-keys");
        std::ofstream(copy.path() / "services.json")
            << nlohmann::json{{"ads", {{"appKey", c.ads}}}, {"attribution", {{"apiKey", c.api}}}}.dump();
        engine::ContentFile::setFolder(copy.path());
        try {
            const ServiceKeys keys = ServiceKeys::load();
            // Getting this far is right only for the row without a fault; a bad key that loads
            // fails here.
            EXPECT_EQ(c.fault, nullptr);
            EXPECT_EQ(keys.adsAppKey, c.ads);
            EXPECT_EQ(keys.attributionApiKey, c.api);
        } catch (const engine::ContentError& error) {
            ASSERT_NE(c.fault, nullptr) << error.what();
            // Searched for within the message, which may say more than the field and its rule.
            EXPECT_NE(std::string(error.what()).find(c.fault), std::string::npos) << error.what();
        }
        engine::ContentFile::setFolder(original);
    }
}

TEST_F(ServicesSetup, EveryRegionHasFreeCoinSpotsStandingOnGroundABikeReaches) {
    loadWorld();
    const WorldLayout layout = WorldLayout::load();
    // A set, so two spots in one region count once and the final size is the number of regions
    // covered.
    std::set<WorldLayout::Type> regions;
    for (GetFreeCoinsEvent* spot : engine::findObjectsOfType<GetFreeCoinsEvent>()) {
        const glm::vec3 at = spot->transform().position();
        SCOPED_TRACE(spot->index);
        for (const WorldLayout::Region& region : layout.regions)
            if (region.contains(at)) regions.insert(region.type);
        const std::optional<engine::RaycastHit> ground = groundUnder(at);
        // Asserted first, as the next line reads the hit. A spot 0.5 m above the ground passes,
        // one at 0.7 m doesn't.
        ASSERT_TRUE(ground);
        EXPECT_NEAR(ground->point.y, at.y, 0.6f) << "standing on the ground, not buried nor floating";
    }
    EXPECT_EQ(regions.size(), 4u);
}
