/*
 * Assembles the rider from a table of bone plans and hangs the points he reaches for on the bike.
 * build walks the table in order, and makeBone creates each bone under its parent, poses it, gives
 * it a mesh, capsule and body, joins it to the parent's body and registers it in the skeleton.
 * Later bones find their parents through that same skeleton, so the order of the table matters.
 * Once all the bones exist the limbs are named, the skeleton moves into the animator, and the
 * grips, pegs, crash probe and crash sound are made and returned as handles.
 */
#include "game/bike/RiderBuilder.h"

#include "engine/animation/Animator.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/ServiceRegistry.h"
#include "game/bike/BikeModel.h"
#include "game/bike/RiderStateMachine.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"

#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

#include <string_view>

namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshBuilder;
using engine::Transform;

const Color kJeans{0.16f, 0.19f, 0.27f, 1};
const Color kLeather{0.07f, 0.07f, 0.08f, 1};
const Color kSole{0.03f, 0.03f, 0.03f, 1};
const Color kHelmet{0.92f, 0.92f, 0.9f, 1};
const Color kVisor{0.05f, 0.07f, 0.1f, 1};
const Color kStripe{0.95f, 0.95f, 0.95f, 1};

// Scale applies first, then rotation, then the move, so a shape is stretched along its own axes
// and its position is not scaled.
glm::mat4 at(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(engine::math::euler(eulerDegrees)),
                      scale);
}

enum class JointKind { None, Character, Hinge };

// One bone: where it hangs on its parent, its capsule (along its own Y unless said), its weight,
// and how its joint to the parent turns: degrees about the joint's axis from the seated pose
// the figure is built in, and the two swings of a character joint.
struct BonePlan {
    const char* name;
    const char* parent; // nullptr: the rider object
    // Given for the right side or the middle; makeBone negates x for a left bone. An upper arm at
    // 0.2 is placed at -0.2 on the left.
    glm::vec3 position;
    float radius;
    float height;
    glm::vec3 center;
    // The capsule's long axis: 0 is X, 1 is Y and 2 is Z. The hips lie across the body and the
    // feet point forward, hence their 0 and 2.
    int axis;
    // In kilograms. With the paired bones counted twice the figure weighs 37 + 2 * 18 = 73.
    float mass;
    JointKind joint;
    // A hinge reads just low and high, so its swings are left at zero.
    float low, high, swing1, swing2;
};

// The figure stands upright along +Y facing +Z; each limb hangs down its bone's -Y. Left-hand
// bones are the right-hand ones mirrored.
const BonePlan kBones[] = {
    {"Hips", nullptr, {0.0f, 0.08f, -0.04f}, 0.1f, 0.34f, {0.0f, 0.0f, -0.02f}, 0, 12.0f, JointKind::None, 0, 0, 0, 0},
    {"Spine",
     "Hips",
     {0.0f, 0.1f, 0.0f},
     0.14f,
     0.5f,
     {0.0f, 0.27f, 0.0f},
     1,
     20.0f,
     JointKind::Character,
     -55,
     40,
     25,
     35},
    {"Head",
     "Spine",
     {0.0f, 0.5f, 0.0f},
     0.14f,
     0.32f,
     {0.0f, 0.15f, 0.0f},
     1,
     5.0f,
     JointKind::Character,
     -30,
     60,
     30,
     60},
    {"RightUpperArm",
     "Spine",
     {0.2f, 0.44f, 0.0f},
     0.055f,
     0.3f,
     {0.0f, -0.145f, 0.0f},
     1,
     2.5f,
     JointKind::Character,
     -80,
     100,
     70,
     50},
    {"RightLowerArm",
     "RightUpperArm",
     {0.0f, -0.29f, 0.0f},
     0.045f,
     0.28f,
     {0.0f, -0.135f, 0.0f},
     1,
     1.8f,
     JointKind::Hinge,
     -120,
     25,
     0,
     0},
    {"RightHand",
     "RightLowerArm",
     {0.0f, -0.27f, 0.0f},
     0.04f,
     0.12f,
     {0.0f, -0.05f, 0.0f},
     1,
     0.5f,
     JointKind::Character,
     -50,
     50,
     30,
     30},
    {"RightUpperLeg",
     "Hips",
     {0.1f, -0.03f, 0.0f},
     0.07f,
     0.45f,
     {0.0f, -0.225f, 0.0f},
     1,
     8.0f,
     JointKind::Character,
     -45,
     100,
     40,
     25},
    {"RightLowerLeg",
     "RightUpperLeg",
     {0.0f, -0.45f, 0.0f},
     0.055f,
     0.45f,
     {0.0f, -0.225f, 0.0f},
     1,
     4.0f,
     JointKind::Hinge,
     -100,
     45,
     0,
     0},
    {"RightFoot",
     "RightLowerLeg",
     {0.0f, -0.45f, 0.0f},
     0.05f,
     0.26f,
     {0.0f, -0.05f, 0.06f},
     2,
     1.2f,
     JointKind::Hinge,
     -30,
     50,
     0,
     0},
};

// Shapes are placed in the bone's own frame, with the joint to the parent at the origin. Limbs are
// matched by the end of the name so that left and right share a branch; a name that matches
// nothing yields a mesh with no shapes.
std::shared_ptr<const engine::Mesh> meshFor(const std::string& bone, const Color& jacket) {
    MeshBuilder mesh;
    if (bone == "Hips") {
        mesh.capsule(0.11f, 0.36f, 12, kJeans, at({0.0f, -0.01f, -0.02f}, {0, 0, 90}));
        mesh.box({0.3f, 0.05f, 0.22f}, kLeather, at({0.0f, 0.07f, -0.01f}));
    } else if (bone == "Spine") {
        // Flattened front to back: the 0.15 radius becomes 0.12 in z. The stripe's front face, at
        // 0.115 + 0.01 = 0.125, therefore stands just proud of the chest and does not sink into
        // it.
        mesh.capsule(0.15f, 0.56f, 14, jacket, at({0.0f, 0.27f, 0.0f}, {}, {1.0f, 1.0f, 0.8f}));
        mesh.box({0.05f, 0.4f, 0.02f}, kStripe, at({0.0f, 0.27f, 0.115f}));
        // These round off the shoulders, close to where the upper arms hang at x 0.2 and y 0.44.
        for (float side : {-0.19f, 0.19f}) mesh.sphere(0.075f, 10, 6, jacket, at({side, 0.44f, 0.0f}));
        mesh.cylinder(0.08f, 0.06f, 12, kLeather, at({0.0f, 0.52f, 0.0f}));
    } else if (bone == "Head") {
        mesh.cylinder(0.05f, 0.1f, 10, kLeather, at({0.0f, 0.04f, 0.0f}));
        mesh.sphere(0.15f, 16, 10, kHelmet, at({0.0f, 0.16f, 0.0f}));
        mesh.box({0.2f, 0.07f, 0.06f}, kVisor, at({0.0f, 0.17f, 0.12f}));
        mesh.box({0.16f, 0.06f, 0.06f}, jacket, at({0.0f, 0.07f, 0.12f}));
    } else if (bone.ends_with("UpperArm")) {
        mesh.capsule(0.06f, 0.33f, 10, jacket, at({0.0f, -0.145f, 0.0f}));
    } else if (bone.ends_with("LowerArm")) {
        mesh.capsule(0.05f, 0.3f, 10, jacket, at({0.0f, -0.13f, 0.0f}));
        mesh.cylinder(0.052f, 0.06f, 10, kLeather, at({0.0f, -0.25f, 0.0f}));
    } else if (bone.ends_with("Hand")) {
        mesh.box({0.05f, 0.11f, 0.09f}, kLeather, at({0.0f, -0.06f, 0.0f}));
        mesh.box({0.03f, 0.05f, 0.03f}, kLeather, at({0.0f, -0.04f, 0.055f}));
    } else if (bone.ends_with("UpperLeg")) {
        mesh.capsule(0.075f, 0.5f, 10, kJeans, at({0.0f, -0.225f, 0.0f}));
    } else if (bone.ends_with("LowerLeg")) {
        mesh.capsule(0.06f, 0.3f, 10, kJeans, at({0.0f, -0.1f, 0.0f}));
        // The boot's shaft runs from -0.17 down to -0.45, the ankle from which the foot bone
        // hangs, so no gap shows between them.
        mesh.cylinder(0.065f, 0.28f, 10, kLeather, at({0.0f, -0.31f, 0.0f}));
    } else if (bone.ends_with("Foot")) {
        mesh.box({0.11f, 0.1f, 0.26f}, kLeather, at({0.0f, -0.04f, 0.06f}));
        mesh.box({0.12f, 0.025f, 0.28f}, kSole, at({0.0f, -0.095f, 0.06f}));
    }
    return mesh.build();
}

// Names without the "Right" prefix come back unchanged. That lets one call serve for parents too:
// "RightUpperArm" becomes "LeftUpperArm", while "Spine" stays the parent of both arms.
std::string mirrored(const char* name) {
    std::string left(name);
    if (left.starts_with("Right")) left.replace(0, 5, "Left");
    return left;
}

// Adds the joint the plan asks for and ties it to the parent's body; JointKind::None adds nothing.
// Both sides get the same limits, as they share one plan.
void addJoint(GameObject& bone, const BonePlan& plan, engine::Rigidbody& parentBody) {
    engine::Joint* joint = nullptr;
    if (plan.joint == JointKind::Character) {
        auto& character = bone.addComponent<engine::CharacterJoint>();
        character.setSwingAxis({0.0f, 0.0f, 1.0f});
        character.setTwistLimits(plan.low, plan.high);
        character.setSwingLimits(plan.swing1, plan.swing2);
        joint = &character;
    } else if (plan.joint == JointKind::Hinge) {
        auto& hinge = bone.addComponent<engine::HingeJoint>();
        hinge.setLimits(plan.low, plan.high);
        joint = &hinge;
    }
    if (joint) joint->setConnectedBody(&parentBody);
}

// The bone, drawn, posed as it sits and ready to fall: its body stays kinematic and its capsule
// off until the ragdoll takes over.
void makeBone(engine::Skeleton& skeleton, GameObject& rider, const BonePlan& plan, const std::string& name, float side,
              const engine::Pose& seated, const Color& jacket) {
    // A left bone hangs from the left copy of its planned parent. A plan without a parent, as for
    // the hips, hangs directly from the rider object.
    Transform* parent =
        plan.parent ? skeleton.find(side < 0.0f ? mirrored(plan.parent) : plan.parent) : &rider.transform();
    // Holds as long as a parent comes before its children in kBones. The check disappears when
    // NDEBUG is defined, and the parent is dereferenced further down.
    assert(parent && "a bone's parent is planned before the bone");
    GameObject& bone = rider.scene().createObject(name, parent);
    bone.setTag(Tags::Player);
    bone.setLayer(Layers::Rider);
    bone.transform().setLocalPosition(plan.position * glm::vec3(side, 1.0f, 1.0f));
    // The pose goes on before the joint is made, because the joint limits are counted from the
    // seated pose. A bone the pose leaves out keeps the planned position and no turn of its own.
    if (auto turn = seated.rotations.find(name); turn != seated.rotations.end())
        bone.transform().setLocalRotation(turn->second);
    if (auto shift = seated.positions.find(name); shift != seated.positions.end())
        bone.transform().setLocalPosition(shift->second);
    bone.addComponent<engine::MeshRenderer>(meshFor(name, jacket));

    auto& capsule = bone.addComponent<engine::CapsuleCollider>();
    capsule.setRadius(plan.radius);
    capsule.setHeight(plan.height);
    capsule.setAxis(plan.axis);
    // The centre is not mirrored for left bones, which works because x is zero in every plan. A
    // plan with a sideways centre would need the same treatment as the position.
    capsule.setCenter(plan.center);
    capsule.setEnabled(false);
    auto& body = bone.addComponent<engine::Rigidbody>();
    body.setMass(plan.mass);
    body.setCenterOfMass(plan.center);
    body.setIsKinematic(true);
    body.setAngularDrag(0.5f);
    // The hips are the root of the ragdoll and get no joint to the rider object. For the other
    // bones the parent's Rigidbody is there to dereference, since this function added it when it
    // made the parent.
    if (parent != &rider.transform()) addJoint(bone, plan, *parent->gameObject().getComponent<engine::Rigidbody>());
    // Registering the bone is what lets its children find it as their parent.
    skeleton.addBone(name, bone.transform());
}

engine::Handle<Transform> point(Transform& parent, const char* name, glm::vec3 position, glm::quat rotation) {
    GameObject& object = parent.gameObject().scene().createObject(name, &parent);
    object.transform().setLocalPosition(position);
    object.transform().setLocalRotation(rotation);
    return object.transform();
}

// A glove's fingers run down its bone and its palm faces in: on the grip they point forward and
// a little down, the palm on the bar.
glm::quat gripTurn(float side) {
    using engine::math::angleAxis;
    // The rightmost turn applies first. On the right hand the roll takes the fingers from -Y to
    // +X, the yaw takes them on to +Z, and the pitch of 30 degrees tips them to about 0.87 forward
    // and 0.5 down. The side flips roll and yaw for the left hand but not the pitch, so both hands
    // dip alike.
    return angleAxis(30.0f, engine::math::kRight) * angleAxis(-90.0f * side, engine::math::kUp) *
           angleAxis(90.0f * side, engine::math::kForward);
}

} // namespace

RiderParts RiderBuilder::build(GameObject& rider, GameObject& bike, Transform& mainBody, Transform& handlebar,
                               const Color& jacket, float wheelRadius) {
    rider.setTag(Tags::Player);
    rider.setLayer(Layers::Rider);
    // The figure is built in the same pose that the state machine's other poses start from.
    engine::Pose seated = RiderStateMachine::seated();
    engine::Skeleton skeleton;
    for (const BonePlan& plan : kBones) {
        makeBone(skeleton, rider, plan, plan.name, 1.0f, seated, jacket);
        // Paired bones are planned for the right side alone, and the left copy follows at once,
        // before any plan that hangs from it. Nine plans thus give fifteen bones.
        if (std::string_view(plan.name).starts_with("Right"))
            makeBone(skeleton, rider, plan, mirrored(plan.name), -1.0f, seated, jacket);
    }
    // Elbows bend back and out, knees forward and out.
    for (float side : {-1.0f, 1.0f}) {
        const char* prefix = side < 0.0f ? "Left" : "Right";
        auto name = [prefix](const char* part) { return std::string(prefix) + part; };
        // The last argument is the way the joint bends; multiplying x by side makes it point
        // outwards on both sides, 0.6 on the right and -0.6 on the left.
        skeleton.setLimb(side < 0.0f ? engine::AvatarIKGoal::LeftHand : engine::AvatarIKGoal::RightHand,
                         name("UpperArm"), name("LowerArm"), name("Hand"), {0.6f * side, -0.5f, -0.6f});
        skeleton.setLimb(side < 0.0f ? engine::AvatarIKGoal::LeftFoot : engine::AvatarIKGoal::RightFoot,
                         name("UpperLeg"), name("LowerLeg"), name("Foot"), {0.3f * side, 0.0f, 1.0f});
    }
    auto& animator = rider.addComponent<engine::Animator>();
    // The skeleton is moved away here, so bones and limbs have to be complete by now.
    animator.setSkeleton(std::move(skeleton));
    animator.setController(RiderStateMachine::make());

    RiderParts parts;
    // glm takes w first, so this is the identity: no turn.
    const glm::quat level(1, 0, 0, 0);
    // The grips are children of the handlebar, so the hands follow the steering. Their place
    // matches the grips drawn on a default bar: 0.66 / 2 - 0.06 = 0.27 to the side, at the same
    // height and depth.
    parts.grips.leftHand = point(handlebar, "GripLeft", {-0.27f, 0.14f, -0.06f}, gripTurn(-1.0f));
    parts.grips.rightHand = point(handlebar, "GripRight", {0.27f, 0.14f, -0.06f}, gripTurn(1.0f));
    // MainBody pivots at the rear axle; the pegs sit under the front of the seat.
    parts.grips.leftFoot = point(mainBody, "PegLeft", {-0.19f, 0.05f, BikeModel::kHalfWheelbase + 0.03f}, level);
    // Measured from the rear axle, 0.73 forward is 0.03 ahead of the bike's middle. The pegs hang
    // on the main body, so steering does not move the feet.
    parts.grips.rightFoot = point(mainBody, "PegRight", {0.19f, 0.05f, BikeModel::kHalfWheelbase + 0.03f}, level);
    // Just ahead of the front tyre, near the headlamp's height: in the air the probe looks down a
    // little, and any lower it would find the road itself as the front wheel lands first or the
    // rear one hops under braking.
    parts.eventPoint =
        point(bike.transform(), "CrashProbe", {0.0f, 0.4f, BikeModel::kHalfWheelbase + wheelRadius + 0.05f}, level);

    // The sound has an object of its own under the bike, so it does not travel with the rider's
    // bones when they fall.
    auto& sound = bike.scene().createObject("RiderCrash", &bike.transform()).addComponent<engine::AudioSource>();
    sound.setClip(engine::ServiceRegistry::current().clips().get("crash"));
    sound.setSpatialBlend(1.0f);
    // Keeps the crash silent when the bike is created; it sounds when something plays it through
    // the returned handle.
    sound.setPlayOnAwake(false);
    parts.crashSound = sound;
    return parts;
}
