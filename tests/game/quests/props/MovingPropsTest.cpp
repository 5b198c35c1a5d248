// The moving props of the courses on a real physics world: shuttles, spinners, props put back,
// the turntable surface, and platforms that take the ridden bike along.
#include "PropTrack.h"

#include "engine/physics/Rigidbody.h"
#include "engine/runtime/SceneHelpers.h"
#include "game/quests/props/Conveyor.h"
#include "game/quests/props/MoveObjects.h"
#include "game/quests/props/MovePlayerWithPlatform.h"
#include "game/quests/props/MovingObject.h"
#include "game/quests/props/RotateObjects.h"

#include <glm/gtc/quaternion.hpp>

namespace {

// A bare object that marks one end of a shuttle's way.
engine::Transform& point(engine::Scene& scene, const glm::vec3& at) {
    engine::GameObject& object = scene.createObject("End");
    object.transform().setPosition(at);
    return object.transform();
}

} // namespace

// Builds props from blocks and advances them in fixed steps of 0.02 s, so distances and angles can
// be worked out from the number of steps.
class MovingPropsTest : public PropTrack {
protected:
    // The ends are objects of their own, not children of the prop, so they stay put while it
    // moves. `perStep` is metres a step, and `facing` set to true sends it towards `to` first.
    MoveObjects& shuttle(engine::GameObject& object, const glm::vec3& from, const glm::vec3& to, float perStep) {
        auto& made = object.addComponent<MoveObjects>();
        made.firstPosition = point(activeScene(), from);
        made.secondPosition = point(activeScene(), to);
        made.distanceOffset = perStep;
        made.facing = true;
        return made;
    }
};

TEST_F(MovingPropsTest, AShuttleKeepsItsPaceTurnsAtEachEndAndStandsWithoutAStepOrAnEnd) {
    const glm::vec3 from{20.0f, 5.0f, 0.0f}, to{30.0f, 5.0f, 0.0f};
    engine::GameObject& moving = block(from, glm::vec3(1.0f));
    MoveObjects& runs = shuttle(moving, from, to, 0.5f);
    // Ten steps of 0.5 m cover half of the 10 m way.
    steps(10);
    EXPECT_NEAR(moving.transform().position().x, 25.0f, 1e-3f);
    steps(10);
    EXPECT_FALSE(runs.facing); // arrived, heading back
    // Four steps back from the end at 30 make 2 m, so x is 28.
    steps(4);
    EXPECT_NEAR(moving.transform().position().x, 28.0f, 1e-3f);

    engine::GameObject& still = block(from, glm::vec3(1.0f));
    // The first end lies 1 m to the side of the block, so a jump to that end would show as well as
    // a move along the way.
    MoveObjects& stopped = shuttle(still, from + glm::vec3(0.0f, 0.0f, 1.0f), to, 0.0f);
    engine::GameObject& loose = block(from, glm::vec3(1.0f));
    loose.addComponent<MoveObjects>().distanceOffset = 0.5f; // no ends
    steps(20);
    EXPECT_EQ(still.transform().position(), from);
    EXPECT_TRUE(stopped.facing);
    EXPECT_EQ(loose.transform().position(), from);
}

TEST_F(MovingPropsTest, ASpinnerTurnsItsAngleEachStepAboutItsOwnAxis) {
    const struct {
        RotateObjects::Axis axis;
        glm::vec3 around;
    } cases[] = {
        {RotateObjects::Axis::X, {1, 0, 0}}, {RotateObjects::Axis::Y, {0, 1, 0}}, {RotateObjects::Axis::Z, {0, 0, 1}}};
    for (const auto& c : cases) {
        engine::GameObject& bar = block({20.0f, 5.0f, 0.0f}, {1.0f, 0.5f, 6.0f});
        // The tilt about Z sets the bar's own X and Y axes apart from the world's, so turning
        // about the wrong ones would show.
        const glm::quat tilted = glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 0.0f, 1.0f));
        bar.transform().setRotation(tilted);
        auto& spin = bar.addComponent<RotateObjects>();
        spin.rotateAroundAxis = c.axis;
        spin.angle = 3.0f;
        steps(10);
        // Ten steps of 3 degrees make 30. Multiplying on the right applies the turn in the bar's
        // own frame; on the left it would be about the world axis.
        const glm::quat expected = tilted * glm::angleAxis(glm::radians(30.0f), c.around);
        // The absolute value is needed because a quaternion and its negative are the same
        // rotation.
        EXPECT_GT(std::abs(glm::dot(bar.transform().rotation(), expected)), 0.99999f);
        // Removed so that the next bar does not stand inside this one.
        engine::destroy(bar);
    }
}

TEST_F(MovingPropsTest, APropPutBackStandsWhereItBeganFacingAsItDid) {
    engine::GameObject& crate = block({20.0f, 1.0f, 0.0f}, glm::vec3(1.0f));
    crate.transform().setRotation(glm::angleAxis(glm::radians(40.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    auto& prop = crate.addComponent<MovingObject>();
    steps(1);
    const glm::vec3 began = crate.transform().position();
    const glm::quat facing = crate.transform().rotation();
    // Changes both place and heading, so a reset that restored only one of them would fail.
    crate.transform().setPositionAndRotation({25.0f, 3.0f, 4.0f}, glm::quat(1, 0, 0, 0));
    steps(1);
    // The pose is checked with no step in between: the reset must act at once.
    prop.Reset();
    EXPECT_EQ(crate.transform().position(), began);
    EXPECT_GT(std::abs(glm::dot(crate.transform().rotation(), facing)), 0.99999f);
}

TEST_F(MovingPropsTest, ATurntableCarriesWhatRestsOnItRoundYetKeepsItsOwnHeading) {
    const glm::vec3 centre{30.0f, 0.5f, 30.0f};
    engine::GameObject& table = block(centre, {8.0f, 1.0f, 8.0f});
    // Kinematic, so neither gravity nor the crate's weight moves the table.
    table.addComponent<engine::Rigidbody>().setIsKinematic(true);
    table.addComponent<Conveyor>().angle = 45.0f;
    // The table's top is at y 1.0 and the crate's centre at 1.5, so the crate starts resting on
    // it, 2.5 m from the centre and well inside the 4 m to the edge.
    engine::GameObject& crate = block(centre + glm::vec3(2.5f, 1.0f, 0.0f), glm::vec3(1.0f), "Crate");
    crate.addComponent<engine::Rigidbody>().setMass(20.0f);
    steps(100); // two seconds
    // The crate began straight along +X from the centre, at angle 0, so the angle of this offset
    // is how far round it was carried.
    const glm::vec3 offset = crate.transform().position() - centre;
    EXPECT_GT(std::abs(glm::degrees(std::atan2(offset.z, offset.x))), 20.0f); // carried round the centre
    EXPECT_GT(std::abs(glm::dot(table.transform().rotation(), glm::quat(1, 0, 0, 0))), 0.9999f);
}

TEST_F(MovingPropsTest, APlatformTakesTheBikeAlongOnEveryRideTurningWithItAndLetsItGoWhenItLeaves) {
    const glm::vec3 from{40.0f, 0.5f, 40.0f};
    engine::GameObject& platform = block(from, {6.0f, 1.0f, 6.0f}, "Platform");
    shuttle(platform, from, from + glm::vec3(20.0f, 0.0f, 0.0f), 0.05f); // 2.5 m a second
    auto& spin = platform.addComponent<RotateObjects>();
    spin.angle = 0.4f; // 20 degrees a second
    auto& carrier = platform.addComponent<MovePlayerWithPlatform>();
    // Kept to show that the bike is carried without being made a child of the platform.
    engine::Transform* ownParent = bike().transform().parent();

    // The second ride shows that a platform which has let the bike go can pick it up again. Both
    // rides take about 200 steps, some 10 m of the 20 m way, so the shuttle does not turn round
    // meanwhile.
    for (int ride = 0; ride < 2; ++ride) {
        SCOPED_TRACE("ride " + std::to_string(ride));
        // Half a metre above the centre is the platform's top.
        placeBike(platform.transform().position() + glm::vec3(0.0f, 0.5f, 0.0f));
        steps(25);
        EXPECT_TRUE(carrier.carrying());
        // Where the bike stands and faces in the platform's own frame holds while it moves on.
        const auto seenFromPlatform = [&] {
            // Undoing the platform's rotation turns the bike's offset and heading into the
            // platform's frame, where a bike carried along stays still.
            const glm::quat back = glm::inverse(platform.transform().rotation());
            return std::pair{back * (bike().transform().position() - platform.transform().position()),
                             back * bike().transform().rotation()};
        };
        const auto before = seenFromPlatform();
        steps(50); // 2.5 m on and 20 degrees round
        const auto after = seenFromPlatform();
        EXPECT_LT(glm::distance(before.first, after.first), 0.3f);
        // 0.999 allows about 5 degrees of difference, so a bike that missed the 20 degree turn
        // would fail.
        EXPECT_GT(std::abs(glm::dot(before.second, after.second)), 0.999f);
        EXPECT_EQ(bike().transform().parent(), ownParent);
        placeBike({0.0f, 0.5f, 0.0f}); // off it
        steps(2);
        EXPECT_FALSE(carrier.carrying());
        const glm::vec3 off = bike().transform().position();
        // A bike still carried would move 25 × 0.05 = 1.25 m in this time, far beyond the 0.2 m
        // allowed.
        steps(25);
        EXPECT_LT(glm::distance(bike().transform().position(), off), 0.2f); // no longer carried
    }
}

TEST_F(MovingPropsTest, APlatformPutBackUnderTheBikeDoesNotThrowTheBikeRespawnedElsewhere) {
    const glm::vec3 from{40.0f, 0.5f, 40.0f};
    engine::GameObject& platform = block(from, {6.0f, 1.0f, 6.0f}, "Platform");
    shuttle(platform, from, from + glm::vec3(20.0f, 0.0f, 0.0f), 0.05f);
    platform.addComponent<MovePlayerWithPlatform>();
    auto& prop = platform.addComponent<MovingObject>();
    steps(100); // 5 m on
    // The bike has to be riding when the platform is put back, since the platform's jump of about
    // 6 m is what must not be passed on to it.
    placeBike(platform.transform().position() + glm::vec3(0.0f, 0.5f, 0.0f));
    steps(25);
    prop.Reset(); // as a bike reset does, then the bike goes to its checkpoint
    const glm::vec3 respawn{0.0f, 0.5f, 0.0f};
    placeBike(respawn);
    // Leaves the carrier time to act on the jump, so a throw would show in the distance from the
    // respawn point.
    steps(10);
    EXPECT_LT(glm::distance(bike().transform().position(), respawn), 0.3f);
}
