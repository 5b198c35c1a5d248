#pragma once
// A per-scene system that the frame loop drives alongside the components (the physics world, the
// tween engine...). Created on demand through Scene::service<T>() and destroyed with the scene.
namespace engine {

class Scene;

class SceneService {
public:
    virtual ~SceneService() = default;
    virtual void fixedStep(float /*dt*/) {}   // after the components' fixed updates
    virtual void frameUpdate(float /*dt*/) {} // after the routines, before late updates
    virtual void beforeUnload() {}            // the scene's objects are about to go
};

} // namespace engine
