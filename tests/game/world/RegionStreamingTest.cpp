#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/SceneLoadingmanager.h"
#include "game/world/ComponentLoaderChecker.h"
#include "game/world/ComponentsLoader.h"
#include "support/RideFixture.h"

class RegionStreaming : public RideFixture {
protected:
    bool on(ComponentsLoader::WorldComponentType type) {
        return ComponentsLoader::Instance().Region(type)->activeSelf();
    }
};

TEST_F(RegionStreaming, OnlyTheBikeSwitchesRegions) {
    using Type = ComponentsLoader::WorldComponentType;
    services->developer().spawn = glm::vec4(-260.0f, 0.5f, 2.0f, 270.0f); // on the road west, facing the off-road
    // A free ride: a traffic car in the bike's lane would end the ride in a crash wherever the
    // seeded traffic happens to put one.
    SceneLoadingmanager::Instance()._playMode = SceneLoadingmanager::PlayMode::freeMode;
    load("Freeroam");
    ASSERT_TRUE(on(Type::CITY));
    ASSERT_FALSE(on(Type::OFFROAD));

    // A crate (a traffic car would do the same) tumbling through every gate of the road changes nothing.
    std::vector<glm::vec3> gates;
    for (engine::GameObject* object : activeScene().objects())
        if (object->getComponent<ComponentLoaderChecker>() && object->name().rfind("CityOffroad gate", 0) == 0)
            gates.push_back(object->transform().position());
    ASSERT_EQ(gates.size(), 4u);
    for (const glm::vec3& gate : gates) {
        engine::GameObject& crate = activeScene().createObject("Crate");
        crate.transform().setPosition({gate.x, 4.0f, gate.z});
        crate.addComponent<engine::BoxCollider>().setSize({1, 1, 1});
        crate.addComponent<engine::Rigidbody>().setMass(50.0f);
    }
    ride(2.0f);
    EXPECT_TRUE(on(Type::CITY));
    EXPECT_FALSE(on(Type::OFFROAD));
    for (engine::GameObject* crate : activeScene().objects())
        if (crate->name() == "Crate") engine::destroy(*crate);

    BikeControl& b = bike();
    press("W");
    ride(20.0f, [&] { return b.transform().position().x < -520.0f; });
    ASSERT_LT(b.transform().position().x, -520.0f);
    EXPECT_TRUE(on(Type::OFFROAD));
    EXPECT_FALSE(on(Type::CITY));
    EXPECT_FALSE(b.crash);
}
