/*
 * Builds a small jointed figure in a running engine and checks where an Animator puts its bones.
 * The fixture makes the skeleton, then a two-state controller, hands both to the animator and
 * steps one frame. The tests then set parameters or an IK listener, let run() advance the engine
 * in fixed steps, and read bone positions and rotations back, so a change is looked at only after
 * at least one more frame. Blending by threshold is tested on a Motion alone, with no engine.
 */
#include "engine/animation/Animator.h"

#include "engine/core/MathUtil.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneHelpers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kFrame = 0.02f;

// A torso with two arms of three bones each. "Down" rests the arms at the sides, "Up" raises
// them straight forward; the machine goes from Down to Up while "raise" is set, or past
// "height" 1, and back when neither holds.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        GameObject& figure = createObject("Figure");
        Skeleton skeleton;
        skeleton.addBone("Torso", createObject("Torso", &figure.transform()).transform());
        for (const char* side : {"Left", "Right"}) {
            float x = side[0] == 'L' ? -0.2f : 0.2f;
            Transform& upper = bone(skeleton, std::string(side) + "Upper", *skeleton.find("Torso"), {x, 1.5f, 0.0f});
            Transform& lower = bone(skeleton, std::string(side) + "Lower", upper, {0.0f, -0.3f, 0.0f});
            bone(skeleton, std::string(side) + "Hand", lower, {0.0f, -0.3f, 0.0f});
        }
        skeleton.setLimb(AvatarIKGoal::LeftHand, "LeftUpper", "LeftLower", "LeftHand", {0.0f, 0.0f, -1.0f});
        skeleton.setLimb(AvatarIKGoal::RightHand, "RightUpper", "RightLower", "RightHand", {0.0f, 0.0f, -1.0f});

        auto controller = std::make_shared<AnimatorController>();
        Pose down;
        Pose up;
        for (const char* side : {"LeftUpper", "RightUpper"}) {
            down.rotations[side] = glm::quat(1, 0, 0, 0);
            // Turning the upper bone is enough, as the lower bone and the hand hang from it. The
            // right hand rests 0.6 below its shoulder at (0.2, 0.9, 0); -90 degrees about X swings
            // it to (0.2, 1.5, 0.6).
            up.rotations[side] = math::euler(-90.0f, 0.0f, 0.0f);
        }
        controller->addPose("Down", down);
        controller->addPose("Up", up);
        controller->addState("Down", Motion::single("Down"));
        controller->addState("Up", Motion::single("Up"));
        using Mode = AnimatorController::Condition::Mode;
        // Two transitions with the same ends are alternatives, while the conditions within one
        // must hold together: raise or height can lift the arms, but both have to give way before
        // they come down.
        controller->addTransition({"Down", "Up", {{Mode::If, "raise"}}, 0.2f});
        controller->addTransition({"Down", "Up", {{Mode::Greater, "height", 1.0f}}, 0.2f});
        controller->addTransition({"Up", "Down", {{Mode::IfNot, "raise"}, {Mode::Less, "height", 1.0f}}, 0.2f});

        animator = &figure.addComponent<Animator>();
        animator->setSkeleton(std::move(skeleton));
        animator->setController(controller);
        engine.frame(kFrame);
    }
    static Transform& bone(Skeleton& skeleton, const std::string& name, Transform& parent, glm::vec3 at) {
        Transform& made = createObject(name, &parent).transform();
        made.setLocalPosition(at);
        skeleton.addBone(name, made);
        return made;
    }
    Transform& find(const char* name) const { return *animator->skeleton().find(name); }
    void run(float seconds) {
        // Rounded, since 0.1f / 0.02f may come out just under 5 and a cast alone would then lose a
        // frame.
        for (int i = static_cast<int>(std::lround(seconds / kFrame)); i > 0; --i) engine.frame(kFrame);
    }

    Engine engine;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, CrossFadesToTheStateItsConditionsPickOverTheTransitionsDuration) {
    EXPECT_EQ(animator->currentState(), "Down");
    animator->setBool("raise", true);
    run(0.1f);
    EXPECT_EQ(animator->currentState(), "Up");
    // Five frames of 0.02 s are half of the 0.2 s fade, and the tolerance is smaller than one
    // frame's step of 0.1. The target already counts as the current state while Down still has
    // weight.
    EXPECT_NEAR(animator->stateWeight("Up"), 0.5f, 0.06f);
    EXPECT_NEAR(animator->poseWeight("Down"), 0.5f, 0.06f);
    run(0.2f);
    EXPECT_FLOAT_EQ(animator->stateWeight("Up"), 1.0f);
    EXPECT_LT(glm::distance(find("RightHand").position(), {0.2f, 1.5f, 0.6f}), 1e-4f);

    animator->setBool("raise", false);
    animator->setFloat("height", 2.0f); // a second reason to stay up
    run(0.4f);
    EXPECT_EQ(animator->currentState(), "Up");
    animator->setFloat("height", 0.0f);
    run(0.4f);
    EXPECT_EQ(animator->currentState(), "Down");
    EXPECT_LT(glm::distance(find("RightHand").position(), {0.2f, 0.9f, 0.0f}), 1e-4f);
}

TEST(Motion, BlendsBetweenNeighbouringThresholdsAndHoldsTheEndsBeyondThem) {
    // The thresholds come unsorted, so the blend has to find neighbours by value: 2.5 lies a
    // quarter of the way from A at 0 to B at 10, giving weights 0.75 and 0.25.
    Motion blend =
        Motion::blend("x", {{10.0f, Motion::single("B")}, {0.0f, Motion::single("A")}, {20.0f, Motion::single("C")}});
    struct Case {
        float x;
        float a, b, c;
    };
    const Case cases[] = {{-5, 1, 0, 0}, {0, 1, 0, 0}, {2.5f, 0.75f, 0.25f, 0}, {15, 0, 0.5f, 0.5f}, {30, 0, 0, 1}};
    for (const Case& c : cases) {
        AnimatorParameters parameters;
        parameters.setFloat("x", c.x);
        std::vector<Motion::PoseWeight> weights;
        blend.weigh(parameters, 1.0f, weights);
        auto of = [&](const char* pose) {
            float total = 0.0f;
            for (const auto& w : weights) total += *w.pose == pose ? w.weight : 0.0f;
            return total;
        };
        EXPECT_NEAR(of("A"), c.a, 1e-5f) << c.x;
        EXPECT_NEAR(of("B"), c.b, 1e-5f) << c.x;
        EXPECT_NEAR(of("C"), c.c, 1e-5f) << c.x;
    }
}

TEST_F(AnimatorTest, GoalsStartEachPassWherePoseLeavesTheLimbSoAnUnsetGoalFollowsIt) {
    const glm::vec3 grip{0.3f, 1.1f, 0.35f};
    bool setGoal = true;
    animator->setIKListener([&] {
        for (AvatarIKGoal goal : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
            animator->setIKPositionWeight(goal, 1.0f);
            animator->setIKRotationWeight(goal, 1.0f);
        }
        // setGoal is captured by reference, so the listener sees it change later. The left hand
        // gets full weight but no goal, and so stays where the pose has it.
        if (setGoal) animator->setIKPosition(AvatarIKGoal::RightHand, grip);
    });
    animator->setBool("raise", true);
    run(0.4f);
    EXPECT_LT(glm::distance(find("RightHand").position(), grip), 1e-4f);
    EXPECT_LT(glm::distance(find("LeftHand").position(), {-0.2f, 1.5f, 0.6f}), 1e-4f); // where "Up" holds it

    setGoal = false;
    // One frame without a goal is enough to bring the hand back: the grip from the pass before is
    // not kept.
    run(kFrame);
    EXPECT_LT(glm::distance(find("RightHand").position(), {0.2f, 1.5f, 0.6f}), 1e-4f);
}

TEST_F(AnimatorTest, WeightsBlendBetweenTheAnimatedLimbAndTheGoal) {
    const glm::vec3 animated{0.2f, 0.9f, 0.0f}; // arms down
    const glm::vec3 goal{0.2f, 1.2f, 0.4f};
    const glm::quat turned = math::euler(0.0f, 90.0f, 0.0f);
    auto reach = [&](float position, float rotation) {
        // The listener stays installed after reach() returns, so it holds copies of the two
        // weights. goal and turned belong to the test body and outlast these calls, so references
        // to them will do.
        animator->setIKListener([&, position, rotation] {
            animator->setIKPositionWeight(AvatarIKGoal::RightHand, position);
            animator->setIKRotationWeight(AvatarIKGoal::RightHand, rotation);
            animator->setIKPosition(AvatarIKGoal::RightHand, goal);
            animator->setIKRotation(AvatarIKGoal::RightHand, turned);
        });
        run(kFrame);
    };
    for (float weight : {0.0f, 0.5f, 1.0f}) {
        reach(weight, 0.0f);
        // At weight 0.5 the hand is expected halfway, at (0.2, 1.05, 0.2).
        EXPECT_LT(glm::distance(find("RightHand").position(), math::lerp(animated, goal, weight)), 1e-4f) << weight;
    }
    // The hand hangs unturned in the pose; the rotation weight turns it part of the way.
    for (float weight : {0.0f, 0.5f, 1.0f}) {
        reach(0.0f, weight);
        EXPECT_NEAR(math::angle(find("RightHand").rotation(), turned), 90.0f * (1.0f - weight), 0.1f) << weight;
        EXPECT_LT(glm::distance(find("RightHand").position(), animated), 1e-4f);
    }
}

} // namespace
} // namespace engine
