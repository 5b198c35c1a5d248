#include "RiderFigureFixture.h"

namespace {

class RiderStateMachine : public RiderFigureFixture {};

TEST_F(RiderStateMachine, PicksItsPoseFromSpeedSteeringAndTheGroundFlag) {
    struct Case {
        float speed;
        bool grounded;
        float right;
        const char* state;
        const char* pose; // all of the blend, or half of it for a half lean
        float weight;
    };
    const Case cases[] = {
        {0.0f, true, 0.0f, "FootDown", "FootDown", 1.0f},       {40.0f, true, 0.0f, "Seated", "Seated", 1.0f},
        {150.0f, true, 0.0f, "Seated", "Tucked", 1.0f},         {40.0f, true, 0.5f, "Seated", "SeatedLeanRight", 0.5f},
        {90.0f, true, -1.0f, "Seated", "TuckedLeanLeft", 0.5f}, {80.0f, false, 0.0f, "Airborne", "Airborne", 1.0f},
        {-20.0f, true, 0.0f, "Reverse", "Reverse", 1.0f},       {4.0f, true, 0.0f, "Seated", "Seated", 1.0f},
    };
    for (const Case& c : cases) {
        ride(60.0f, true); // from riding on, each time
        run(0.5f);
        ride(c.speed, c.grounded, c.right);
        run(0.5f);
        EXPECT_EQ(animator->currentState(), c.state) << c.speed << " " << c.grounded << " " << c.right;
        EXPECT_NEAR(animator->poseWeight(c.pose), c.weight, 1e-3f) << c.pose;
    }
}

TEST_F(RiderStateMachine, PutsTheLeftFootDownAtAStandstillOverAFifthOfASecond) {
    ride(60.0f, true);
    run(0.5f);
    float seated = bone("LeftFoot").position().y;
    EXPECT_NEAR(seated, bone("RightFoot").position().y, 0.01f);
    ride(0.0f, true);
    run(0.1f);
    EXPECT_NEAR(animator->stateWeight("FootDown"), 0.5f, 0.06f);
    run(0.2f);
    EXPECT_FLOAT_EQ(animator->stateWeight("FootDown"), 1.0f);
    // Down near the road, the right foot still up by the bike.
    EXPECT_LT(bone("LeftFoot").position().y, bone("RightFoot").position().y - 0.3f);
    EXPECT_LT(bone("LeftFoot").position().y, 0.2f); // the ankle: the sole is a boot's height lower
}

TEST_F(RiderStateMachine, StandsUpOnThePegsInTheAir) {
    ride(60.0f, true);
    run(0.5f);
    float seated = bone("Hips").position().y;
    ride(60.0f, false);
    run(0.5f);
    EXPECT_GT(bone("Hips").position().y, seated + 0.08f);
}

} // namespace
