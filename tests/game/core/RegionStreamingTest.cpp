/*
 * Checks that world regions are switched by the ridden bike and by no other body. Loose crates are
 * first dropped along the road west and must leave the city on and the off-road off; the bike then
 * rides the same stretch and must swap the two.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/ComponentsLoader.h"
#include "support/RideFixture.h"

class RegionStreaming : public RideFixture {
protected:
    bool on(ComponentsLoader::WorldComponentType type) {
        return ComponentsLoader::Instance().Region(type)->activeSelf();
    }
};

TEST_F(RegionStreaming, OnlyTheBikeSwitchesRegions) {
    using Type = ComponentsLoader::WorldComponentType;
    DeveloperSpawn::set(glm::vec4(-220.0f, 0.5f, 0.0f, 270.0f)); // on the road west, facing the off-road
    load("Freeroam");
    ASSERT_TRUE(on(Type::CITY));
    ASSERT_FALSE(on(Type::OFFROAD));

    // A crate (a traffic car would do the same) tumbling through every gate changes nothing.
    for (float x : {-260.0f, -280.0f, -300.0f, -320.0f}) {
        engine::GameObject& crate = activeScene().createObject("Crate");
        crate.transform().setPosition({x, 4.0f, 0.0f});
        crate.addComponent<engine::BoxCollider>().setSize({1, 1, 1});
        crate.addComponent<engine::Rigidbody>().setMass(50.0f);
    }
    ride(2.0f);
    EXPECT_TRUE(on(Type::CITY));
    EXPECT_FALSE(on(Type::OFFROAD));
    // The crates lie on the bike's way west and could make it crash, so they go before the ride.
    for (engine::GameObject* crate : activeScene().objects())
        if (crate->name() == "Crate") engine::destroy(*crate);

    BikeControl& b = bike();
    press("W");
    // The ride ends early once the bike is past x = -340, beyond the last crate's place at -320;
    // the assertion after it tells an arrival from a timeout.
    ride(15.0f, [&] { return b.transform().position().x < -340.0f; });
    ASSERT_LT(b.transform().position().x, -340.0f);
    EXPECT_TRUE(on(Type::OFFROAD));
    EXPECT_FALSE(on(Type::CITY));
    EXPECT_FALSE(b.crash);
}
