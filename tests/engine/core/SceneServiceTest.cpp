/*
 * Checks how a scene hands out its services: looked up, added explicitly, or made on first
 * request. The lookup test compares addresses to prove that one instance is shared, and the update
 * test reads the order of calls from a shared log.
 */
#include "engine/core/SceneService.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "support/MissingServiceCheck.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace scenetest { // named, so messages name its types plainly

// Shared by all the services here, so a test that reads it clears it first.
std::vector<std::string> heard;

class Pointers : public SceneService {
public:
    explicit Pointers(Scene&) {}
    void frameUpdate(float) override { heard.push_back("pointers"); }
};

// Makes another service from its first frame update, as a click that builds a panel may.
class Maker : public SceneService {
public:
    explicit Maker(Scene& scene) : scene_(scene) {}
    void frameUpdate(float) override {
        heard.push_back("maker");
        // Asked for on every update; the first call creates the service and later ones must find
        // the same one.
        scene_.ensureService<Pointers>();
    }

private:
    Scene& scene_;
};

} // namespace scenetest

using scenetest::heard;
using scenetest::Maker;
using scenetest::Pointers;

TEST(SceneServices, ASceneHasWhatItWasGivenAndAskingForAnythingElseFailsLoudly) {
    Time time;
    Scene scene("Garage", 1, time);
    EXPECT_EQ(scene.findService<Pointers>(), nullptr);
    EXPECT_MISSING_SERVICE(scene.service<Pointers>(), "scene 'Garage' has no scenetest::Pointers");

    Pointers& given = scene.addService<Pointers>();
    EXPECT_EQ(&scene.service<Pointers>(), &given);
    EXPECT_EQ(&scene.ensureService<Pointers>(), &given);
    EXPECT_THROW(scene.addService<Pointers>(), std::logic_error) << "given twice";
}

TEST(SceneServices, OneMadeOnFirstUseIsMadeOnceAndRunsFromThePassThatMadeIt) {
    heard.clear();
    Time time;
    Scene scene("World", 2, time);
    scene.addService<Maker>();
    scene.runAfterUpdate();
    scene.runAfterUpdate();
    // "pointers" already follows "maker" in the first pass, so a service added while the pass is
    // running is still reached by it. A second instance would add a further "pointers" to the
    // second pass.
    EXPECT_EQ(heard, (std::vector<std::string>{"maker", "pointers", "maker", "pointers"}));
}
