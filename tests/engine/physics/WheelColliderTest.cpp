/*
 * Tests the wheel and tyre model on a box carried by four wheels, plus the friction curve by
 * itself. The fixture's rig() builds the box with the wheels as child objects, and rolling() adds
 * ground and brings the rig up to speed; tests then set brake, motor or steer values, run the
 * world and read the body's motion and the wheels' ground hits. Forward is +Z and right is +X
 * throughout. Tests that use rig() directly make their own ground, while rolling() makes it for
 * them.
 */
#include "engine/physics/WheelCollider.h"

#include "PhysicsFixture.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"

#include <array>

namespace engine::test {
namespace {

// A 200 kg box on four wheels, the test stand for the tyre model.
struct Rig {
    // This and the wheel pointers refer to objects made in the scene and own nothing, so a Rig can
    // be returned by value but must not outlive the scene.
    Rigidbody* body = nullptr;
    std::array<WheelCollider*, 4> wheels{}; // front left, front right, rear left, rear right

    void brake(float torque) {
        for (WheelCollider* w : wheels) w->setBrakeTorque(torque);
    }
    // Drives the rear pair alone, so any turning of the front wheels comes from the ground.
    void drive(float torque) {
        wheels[2]->setMotorTorque(torque);
        wheels[3]->setMotorTorque(torque);
    }
    void steer(float degrees) {
        wheels[0]->setSteerAngle(degrees);
        wheels[1]->setSteerAngle(degrees);
    }
    glm::vec3 position() const { return body->transform().position(); }
};

// Where the rig's body centre rests above the ground: half the box, plus the wheel holders'
// height above the ground under load.
constexpr float kRideHeight = 0.2f + 0.486f;

class WheelColliderTest : public PhysicsTest {
protected:
    Rig rig(const glm::vec3& position, const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
        Rig r;
        r.body = &dynamicBox("Rig", position, 200.0f, {1.0f, 0.4f, 2.0f});
        r.body->transform().setRotation(rotation);
        // Keeps the rig simulated while it stands still, so the parked tests measure the wheels'
        // hold and not a sleeping body.
        r.body->setSleepEnabled(false);
        r.body->setCenterOfMass({0.0f, -0.3f, 0.0f});
        const glm::vec3 corners[4] = {
            {-0.6f, -0.2f, 0.8f}, {0.6f, -0.2f, 0.8f}, {-0.6f, -0.2f, -0.8f}, {0.6f, -0.2f, -0.8f}};
        for (std::size_t i = 0; i < 4; ++i) {
            GameObject& holder = scene().createObject("Wheel" + std::to_string(i), &r.body->transform());
            holder.transform().setLocalPosition(corners[i]);
            WheelCollider& wheel = holder.addComponent<WheelCollider>();
            wheel.setRadius(0.3f);
            wheel.setSuspensionDistance(0.2f);
            // Each wheel carries 200 * 9.81 / 4 = 490.5 N, which presses this spring in by about
            // 0.014. The holder then sits at 0.3 + 0.2 - 0.014 = 0.486, the figure in kRideHeight;
            // changing radius, travel, spring or mass changes it.
            wheel.setSpring(35000.0f);
            wheel.setDamper(4000.0f);
            r.wheels[i] = &wheel;
        }
        return r;
    }
    // Settled on flat ground, rolling along +Z at `speed`.
    Rig rolling(float speed) {
        ground();
        Rig r = rig({0.0f, kRideHeight, 0.0f});
        run(0.5f);
        // Held at speed while the wheels spin up.
        for (int i = 0; i < 50; ++i) {
            r.body->setVelocity({0.0f, 0.0f, speed});
            run(Time::kFixedDeltaTime);
        }
        return r;
    }
};

TEST(WheelFrictionCurveTest, RisesSteeplyPeaksAndSettlesOnTheAsymptote) {
    const WheelFrictionCurve curve{0.4f, 1.0f, 0.8f, 0.5f, 2.0f};
    struct Point {
        float slip, value;
    };
    // The rise is a parabola: slip 0.1 is a quarter of the way to 0.4, giving 1 - 0.75 * 0.75 =
    // 0.4375. The sign of the slip is ignored, 0.6 falls midway between peak and asymptote, and
    // beyond 0.8 the value stays at 0.5.
    for (Point p : {Point{0.0f, 0.0f}, Point{0.1f, 0.4375f}, Point{-0.1f, 0.4375f}, Point{0.4f, 1.0f},
                    Point{0.6f, 0.75f}, Point{0.8f, 0.5f}, Point{3.0f, 0.5f}})
        EXPECT_NEAR(curve.evaluate(p.slip), p.value, 1e-5f) << p.slip;
    // The peak includes the last field, 1.0 * 2.0, whereas evaluate() above leaves it out.
    EXPECT_FLOAT_EQ(curve.peak(), 2.0f);
}

TEST_F(WheelColliderTest, ParkedRigStaysPutOnFlatGround) {
    ground();
    Rig r = rig({0.0f, kRideHeight + 0.05f, 0.0f});
    r.brake(3000.0f);
    // Long enough for a slow creep to add up to more than the 0.05 allowed.
    run(20.0f);
    glm::vec3 at = r.position();
    EXPECT_LT(glm::length(glm::vec2(at.x, at.z)), 0.05f);
    EXPECT_NEAR(at.y, kRideHeight, 0.02f);
    for (WheelCollider* w : r.wheels) {
        EXPECT_TRUE(w->isGrounded());
        WheelHit hit;
        ASSERT_TRUE(w->getGroundHit(hit));
        EXPECT_NEAR(hit.force, 200.0f * 9.81f / 4.0f, 30.0f);
        EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    }
}

TEST_F(WheelColliderTest, BrakedRigHoldsOnAFifteenDegreeSlope) {
    const glm::quat slope = math::euler(-15.0f, 0.0f, 0.0f); // rising towards +Z
    GameObject& hill = scene().createObject("Hill");
    // The hill is 1 thick and shifted half of that along its own normal, so its top face passes
    // through the origin and the ride height can be measured along the same normal.
    hill.transform().setPositionAndRotation(slope * glm::vec3(0.0f, -0.5f, 0.0f), slope);
    hill.addComponent<BoxCollider>().setSize({100.0f, 1.0f, 100.0f});
    Rig r = rig(slope * glm::vec3(0.0f, kRideHeight, 0.0f), slope);
    r.brake(3000.0f);
    run(1.0f);
    glm::vec3 settled = r.position();
    run(10.0f);
    EXPECT_LT(glm::distance(r.position(), settled), 0.05f);
}

TEST_F(WheelColliderTest, BrakingFromTwentyMetresPerSecondStopsWithinFortyMetres) {
    Rig r = rolling(20.0f);
    float start = r.position().z;
    EXPECT_NEAR(r.body->velocity().z, 20.0f, 0.5f);
    // 20 / 0.3 is about 66.7 radians a second, or about 637 turns a minute.
    EXPECT_NEAR(r.wheels[0]->rpm(), 20.0f / 0.3f * 60.0f / (2.0f * math::kPi), 20.0f);

    r.brake(150.0f); // firm, short of locking the wheels
    run(0.5f);
    WheelHit hit;
    ASSERT_TRUE(r.wheels[2]->getGroundHit(hit));
    // Slip along the wheel is positive while braking and, in the motor test, negative while
    // driving.
    EXPECT_GT(hit.forwardSlip, 0.0f);
    run(7.0f);
    EXPECT_LT(glm::length(r.body->velocity()), 0.1f);
    // Stopping from 20 within 40 metres takes an average of at least 20 * 20 / (2 * 40) = 5 m/s².
    EXPECT_LT(r.position().z - start, 40.0f);
    EXPECT_LT(std::abs(r.position().x), 0.5f);
}

TEST_F(WheelColliderTest, MotorTorqueDrivesTheRigForwardAndBackward) {
    ground();
    Rig r = rig({0.0f, kRideHeight, 0.0f});
    run(0.5f);
    r.drive(100.0f);
    run(0.5f);
    WheelHit hit;
    ASSERT_TRUE(r.wheels[3]->getGroundHit(hit));
    EXPECT_LT(hit.forwardSlip, 0.0f);
    EXPECT_GT(r.wheels[3]->rpm(), 0.0f);
    run(2.5f);
    // Two wheels at 100 / 0.3 N push 200 kg at about 3.3 m/s², so 3 s give at most about 10 m/s;
    // half of that is asked for.
    EXPECT_GT(r.body->velocity().z, 5.0f);
    EXPECT_GT(r.wheels[0]->rpm(), 0.0f); // the free front wheels roll along

    r.drive(-100.0f);
    // Has to cover both losing the forward speed and picking up speed backwards.
    run(6.0f);
    EXPECT_LT(r.body->velocity().z, -1.0f);
    EXPECT_LT(r.wheels[0]->rpm(), 0.0f);
}

TEST_F(WheelColliderTest, SideSlipFollowsTheSlideAndSteeringTurnsRight) {
    Rig r = rolling(5.0f);
    r.body->setVelocity({2.0f, 0.0f, 5.0f}); // sliding to the right
    run(Time::kFixedDeltaTime);
    WheelHit hit;
    ASSERT_TRUE(r.wheels[0]->getGroundHit(hit));
    EXPECT_GT(hit.sidewaysSlip, 0.1f);
    EXPECT_NEAR(hit.sidewaysDir.x, 1.0f, 1e-3f);
    run(1.0f);
    EXPECT_NEAR(r.body->velocity().x, 0.0f, 0.2f); // grip stopped the slide

    r.steer(20.0f);
    run(1.0f);
    EXPECT_GT(r.position().x, 0.5f);
    EXPECT_GT(r.body->transform().forward().x, 0.2f);
}

TEST_F(WheelColliderTest, WheelsHangOutWhenAirborneAndSwitchOff) {
    Rig r = rig({0.0f, 20.0f, 0.0f});
    run(0.1f);
    WheelHit hit;
    EXPECT_FALSE(r.wheels[0]->isGrounded());
    EXPECT_FALSE(r.wheels[0]->getGroundHit(hit));
    glm::vec3 pose;
    glm::quat rotation;
    r.wheels[0]->getWorldPose(pose, rotation);
    // With no ground the suspension is fully extended, so the wheel centre hangs the whole 0.2
    // travel below its holder.
    EXPECT_NEAR(pose.y, r.wheels[0]->transform().position().y - 0.2f, 1e-4f);

    ground();
    r.body->transform().setPosition({0.0f, kRideHeight, 0.0f});
    // Drops the speed gained while falling, so the rig is set down rather than slammed down.
    r.body->setVelocity(glm::vec3(0.0f));
    run(0.5f);
    EXPECT_TRUE(r.wheels[0]->isGrounded());
    for (WheelCollider* w : r.wheels) w->setEnabled(false);
    // Checked without a step: disabling must clear the grounded state at once.
    EXPECT_FALSE(r.wheels[0]->isGrounded());
    run(1.0f);
    EXPECT_NEAR(r.position().y, 0.2f, 0.02f); // the box sits on the ground by itself
}

} // namespace
} // namespace engine::test
