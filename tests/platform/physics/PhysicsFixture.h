// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace physics_test {

using namespace engine;

// Writes down every trigger event its object receives, as "enter:Other" and so on.
class TriggerLog final : public Behaviour {
public:
    // The list is only borrowed. It has to outlive the component, which still writes exits while
    // the world is torn down.
    explicit TriggerLog(std::vector<std::string>* out) : out_(out) {}
    void OnTriggerEnter(Collider& other) override { Add("enter", other); }
    // Stays are counted and not logged, so tests can compare the event list exactly without
    // depending on how many frames an overlap lasted.
    void OnTriggerStay(Collider& other) override {
        ++stays;
        (void)other;
    }
    void OnTriggerExit(Collider& other) override { Add("exit", other); }
    int stays = 0;

private:
    // The receiver comes first: "Wall enter:Bullet" is the event that Wall got about Bullet.
    void Add(const char* kind, Collider& other) {
        out_->push_back(gameObject().name() + " " + kind + ":" + other.gameObject().name());
    }
    std::vector<std::string>* out_;
};

// The helpers and the world are public because the scene-building lambdas in test tables reach
// them from outside the class.
class PhysicsTest : public ::testing::Test {
public:
    // The size is the full edge length, so the default box reaches 0.5 to each side of its
    // position.
    GameObject& Box(const std::string& name, glm::vec3 pos, glm::vec3 size = glm::vec3(1.0f), bool trigger = false) {
        GameObject& go = GameObject::Create(world, name);
        go.transform().SetPosition(pos);
        go.AddComponent<BoxCollider>(size).SetIsTrigger(trigger);
        return go;
    }
    GameObject& Ball(const std::string& name, glm::vec3 pos, float radius = 0.5f, bool trigger = false) {
        GameObject& go = GameObject::Create(world, name);
        go.transform().SetPosition(pos);
        go.AddComponent<SphereCollider>(radius).SetIsTrigger(trigger);
        return go;
    }
    PhysicsWorld& physics() { return world.Service<PhysicsWorld>(); }

    std::vector<std::string> events;  // outlives the world, whose teardown still reports exits
    World world;
};

}  // namespace physics_test
