// A single wheel taking a hard hit: the side grip stops a slide without throwing it back, and a
// suspension pressed past its travel stops the body within the step.
#include "engine/physics/WheelCollider.h"

#include "PhysicsFixture.h"
#include "engine/physics/WheelHit.h"

namespace engine::test {
namespace {

constexpr float kRadius = 0.3f;
constexpr float kTravel = 0.2f;

class WheelContactTest : public PhysicsTest {
protected:
    // A 200 kg box on one wheel at `wheelAt` (in the box's frame), the wheel's ray `hitDistance`
    // above the ground, moving at `velocity`.
    WheelCollider& oneWheel(const glm::vec3& size, const glm::vec3& wheelAt, float hitDistance,
                            const glm::vec3& velocity) {
        ground();
        body_ = &dynamicBox("Body", {0.0f, hitDistance - wheelAt.y, 0.0f}, 200.0f, size);
        body_->setSleepEnabled(false);
        GameObject& holder = scene().createObject("Wheel", &body_->transform());
        holder.transform().setLocalPosition(wheelAt);
        WheelCollider& wheel = holder.addComponent<WheelCollider>();
        wheel.setRadius(kRadius);
        wheel.setSuspensionDistance(kTravel);
        wheel.setSpring(100000.0f);
        wheel.setDamper(5000.0f);
        body_->setVelocity(velocity);
        return wheel;
    }
    Rigidbody& body() { return *body_; }
    void step() { run(Time::kFixedDeltaTime); }

private:
    Rigidbody* body_ = nullptr;
};

TEST_F(WheelContactTest, SideGripAtTheEndOfALongBodyStopsTheSlideWithoutThrowingItBack) {
    // The rear wheel of a bike-long body comes down hard while sliding sideways: pushed there,
    // the body turns as much as it moves, so the point gives way far easier than the whole mass.
    WheelCollider& wheel = oneWheel({0.3f, 0.3f, 1.6f}, {0.0f, -0.15f, -0.7f}, kRadius + 0.05f, {3.0f, -1.0f, 10.0f});
    step();
    WheelHit hit;
    ASSERT_TRUE(wheel.getGroundHit(hit));
    ASSERT_GT(hit.force, 10000.0f); // a hard landing: the tyre could push far more than the slide needs
    // It slid towards +x; the grip took the slide out, and did not send it back the other way
    // (with the whole body's mass in the limit it flew back at many metres a second).
    EXPECT_LT(body().getPointVelocity(hit.point).x, 3.0f);
    EXPECT_GT(body().getPointVelocity(hit.point).x, -0.5f);
}

TEST_F(WheelContactTest, ASuspensionPressedPastItsTravelStopsTheFallWithinTheStep) {
    // The wheel under the middle of the body, already 5 cm past the end of its travel.
    oneWheel({0.4f, 0.2f, 0.4f}, {0.0f, -0.1f, 0.0f}, kRadius - 0.05f, {0.0f, -6.0f, 0.0f});
    step();
    // What is left is this step's gravity.
    EXPECT_GT(body().velocity().y, -2.0f * 9.81f * Time::kFixedDeltaTime);
}

} // namespace
} // namespace engine::test
