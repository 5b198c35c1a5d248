#pragma once
// A per-scene system that the frame loop drives alongside the components (the physics world, the
// tween engine...). Installed with Scene::addService<T>() where the scene is built, or made on its
// first use with Scene::ensureService<T>() where that is its nature; destroyed with the scene.
namespace engine {

class GameObject;
class Scene;

class SceneService {
public:
    virtual ~SceneService() = default;
    virtual void fixedStep(float /*dt*/) {}   // after the components' fixed updates
    virtual void frameUpdate(float /*dt*/) {} // after the routines, before late updates
    virtual void beforeUnload() {}            // the scene's objects are about to go
    // `object` (each object of a moved subtree in turn) is about to move to the scene `to`.
    virtual void objectLeaving(GameObject& /*object*/, Scene& /*to*/) {}
};

} // namespace engine
