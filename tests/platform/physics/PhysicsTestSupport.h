#pragma once

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace PhysicsTest {

using Core::GameObject;
using Core::Quaternion;
using Core::Vector3;

// Writes "<receiver>.Enter(<other>)" / "<receiver>.Exit(<other>)" for every trigger message.
class ContactRecorder : public Core::Component {
public:
    ContactRecorder() = default;
    explicit ContactRecorder(std::vector<std::string>* journal) : Journal(journal) {}
    std::vector<std::string>* Journal = nullptr;

    void OnTriggerEnter(Physics::Collider& other) override { Note("Enter", other); }
    void OnTriggerExit(Physics::Collider& other) override { Note("Exit", other); }

private:
    void Note(const char* what, Physics::Collider& other) {
        if (Journal)
            Journal->push_back(Name() + "." + what + "(" + other.Name() + ")");
    }
};

struct Placement {
    Vector3 Position;
    Quaternion Rotation = Quaternion::Identity();
    int Layer = 0;
    bool Trigger = false;
    bool Dynamic = false;
    std::string Tag = "Untagged";
};

// A TestWorld with a physics world, and builders that set a collider up before its object
// becomes active (as scene data does), so it joins the physics world with its real shape.
class PhysicsFixture : public ::testing::Test {
protected:
    std::vector<std::string> journal; // first: outlives the worlds
    TestSupport::TestWorld T;
    Physics::PhysicsWorld Phys{T.World};

    template <typename C, typename Setup> C& Make(const std::string& name, const Placement& at, Setup&& setup) {
        GameObject& o = T.Create(name);
        o.SetActive(false);
        o.SetLayer(at.Layer);
        o.SetTag(at.Tag);
        o.GetTransform().SetPosition(at.Position);
        o.GetTransform().SetRotation(at.Rotation);
        C& c = o.AddComponent<C>();
        c._isTrigger = at.Trigger;
        c._dynamic = at.Dynamic;
        setup(c);
        o.SetActive(true);
        return c;
    }
    Physics::SphereCollider& Sphere(const std::string& name, float radius, const Placement& at) {
        return Make<Physics::SphereCollider>(name, at, [&](auto& c) { c._radius = radius; });
    }
    Physics::BoxCollider& Box(const std::string& name, Vector3 size, const Placement& at) {
        return Make<Physics::BoxCollider>(name, at, [&](auto& c) { c._size = size; });
    }
    Physics::CharacterController& Character(const std::string& name, Vector3 position) {
        return Make<Physics::CharacterController>(name, {position}, [](auto&) {});
    }
    // A floor whose top is at y = 0, spanning x and z in [-half, half].
    Physics::BoxCollider& Floor(float half = 50.0f) { return Box("floor", {2 * half, 1, 2 * half}, {{0, -0.5f, 0}}); }
    ContactRecorder& Record(Physics::Collider& collider) {
        return collider.GetGameObject().AddComponent<ContactRecorder>(&journal);
    }
};

inline std::vector<std::string> Names(const std::vector<Physics::Collider*>& colliders) {
    std::vector<std::string> names;
    for (const Physics::Collider* c : colliders)
        names.push_back(c->Name());
    return names;
}

} // namespace PhysicsTest
