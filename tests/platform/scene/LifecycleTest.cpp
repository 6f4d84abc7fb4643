// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/World.h"

namespace {

using engine::GameObject;
using engine::World;

// Drives a World frame by frame with Step and checks which component callbacks run, in what order,
// and how objects are found, parented and carried across scene loads. Probe components append
// "id:Callback" strings to the vector this pointer names, which the LifecycleTest fixture owns. A
// test acts, steps the world and compares Take() with the sequence logged since the previous
// Take(). The TransformTest cases do without the fixture and check positions, Euler conversion and
// sibling order directly.
std::vector<std::string>* g_calls = nullptr;

class Probe : public engine::Behaviour {
public:
    explicit Probe(std::string id = "p") : id_(std::move(id)) {}
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* what) {
        // With no fixture active the pointer is null and the call is dropped, so a Probe may
        // outlive the log it wrote to.
        if (g_calls) g_calls->push_back(id_ + ":" + what);
    }
    std::string id_;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    // TearDown runs before the fixture's members are destroyed, so callbacks fired while the world
    // goes down are not recorded.
    void TearDown() override { g_calls = nullptr; }
    // Exchanging with an empty vector hands over the log and resets it, so each expectation covers
    // only what happened since the last call.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
    World world;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, OrderOverAWholeLife) {
    GameObject& go = GameObject::Create("a");
    go.AddComponent<Probe>();
    // Awake and OnEnable run inside AddComponent on an active object, while Start waits for the
    // next Step.
    EXPECT_EQ(Take(), (Calls{"p:Awake", "p:OnEnable"}));
    world.Step();
    EXPECT_EQ(Take(), (Calls{"p:Start", "p:Update", "p:LateUpdate"}));
    world.Step();
    // The first frame had no FixedUpdate; from the second on it comes ahead of Update, and Start
    // does not repeat.
    EXPECT_EQ(Take(), (Calls{"p:FixedUpdate", "p:Update", "p:LateUpdate"}));
    world.Destroy(&go);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    // The object is still alive here because Destroy only marks it. The Ref turns false once the
    // frame ends, where the plain reference would dangle.
    engine::Ref<GameObject> ref(&go);
    world.Step();
    // An object awaiting destruction still gets its full frame of updates, then OnDisable before
    // OnDestroy.
    EXPECT_EQ(Take(), (Calls{"p:FixedUpdate", "p:Update", "p:LateUpdate", "p:OnDisable", "p:OnDestroy"}));
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, InactiveParentDefersAwakeUntilActivation) {
    GameObject& parent = GameObject::Create("parent");
    parent.SetActive(false);
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.AddComponent<Probe>("c");
    EXPECT_TRUE(Take().empty());
    // The child's own flag stays true; only the combined state with its parent is false.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    world.Step();
    EXPECT_TRUE(Take().empty()) << "nothing runs under an inactive parent";
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Calls{"c:Awake", "c:OnEnable"}));
    parent.SetActive(false);
    parent.SetActive(true);
    // The earlier Take() removed the first Awake and OnEnable, so this holds just the off and on
    // toggle.
    EXPECT_EQ(Take(), (Calls{"c:OnDisable", "c:OnEnable"})) << "Awake runs once";
}

TEST_F(LifecycleTest, DisabledBehaviourSkipsStartUntilEnabled) {
    GameObject& go = GameObject::Create("a");
    Probe& p = go.AddComponent<Probe>();
    p.SetEnabled(false);
    // Discards what adding and disabling the component logged, so the next check sees the frame
    // alone.
    Take();
    world.Step();
    EXPECT_TRUE(Take().empty());
    p.SetEnabled(true);
    world.Step();
    // Start was held back during the disabled frame and runs in the first enabled one, still ahead
    // of Update.
    EXPECT_EQ(Take(), (Calls{"p:OnEnable", "p:Start", "p:Update", "p:LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsFindEachOtherInChildren) {
    GameObject& root = GameObject::Create("root");
    GameObject& a = GameObject::Create("a", &root.transform());
    GameObject& b = GameObject::Create("b", &a.transform());
    Probe& pb = b.AddComponent<Probe>("b");
    GameObject& hidden = GameObject::Create("hidden", &root.transform());
    hidden.SetActive(false);
    hidden.AddComponent<Probe>("h");
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &pb);
    EXPECT_EQ(root.GetComponentsInChildren<Probe>().size(), 1u);
    // Passing true also counts the Probe under the inactive object, which the default search
    // leaves out.
    EXPECT_EQ(root.GetComponentsInChildren<Probe>(true).size(), 2u);
    EXPECT_EQ(root.transform().Find("a/b"), &b.transform());
    EXPECT_EQ(root.transform().Find("a/x"), nullptr);
    // Transform::Find takes a path below the transform, "a/b", whereas GameObject::Find starts
    // with the root's own name.
    EXPECT_EQ(GameObject::Find("root/a/b"), &b);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr) << "Find skips inactive objects";
    // The search upwards begins at the object itself: b holds the Probe and neither of its
    // ancestors does.
    EXPECT_EQ(b.GetComponentInParent<Probe>(), &pb);
    // This second "b" is a direct child of root placed after a. A level-by-level search would
    // return it, a depth-first one reaches a/b first.
    GameObject::Create("b", &root.transform());
    EXPECT_EQ(root.transform().FindDeep("b"), &b.transform()) << "a child's descendants come before its next sibling";
    // FindDeep does see inactive objects, unlike GameObject::Find above.
    EXPECT_EQ(root.transform().FindDeep("hidden"), &hidden.transform());
    EXPECT_EQ(a.transform().FindDeep("a"), nullptr) << "never the object itself";
}

TEST_F(LifecycleTest, PrefabCopiesAreNamedWithTheCopySuffixAndAwakeWhole) {
    struct Needy : engine::Behaviour {
        Probe* found = nullptr;
        void Awake() override { found = GetComponent<Probe>(); }
    };
    engine::Prefab prefab{"Enemy", [](GameObject& go) {
                              // Needy is added before Probe on purpose: its Awake finds the Probe
                              // only if no Awake runs until the whole build function has finished.
                              go.AddComponent<Needy>();
                              go.AddComponent<Probe>();
                          }};
    GameObject& copy = prefab.Instantiate();
    EXPECT_EQ(copy.name(), "Enemy(Clone)");
    EXPECT_NE(copy.GetComponent<Needy>()->found, nullptr);
}

TEST_F(LifecycleTest, SurvivorsOutliveSceneLoads) {
    world.RegisterScene("Game", [](World&) { GameObject::Create("fromGame"); });
    GameObject& keep = GameObject::Create("keep");
    GameObject& child = GameObject::Create("child", &keep.transform());
    GameObject::Create("drop");
    world.DontDestroyOnLoad(child);  // marks the root
    auto op = world.LoadSceneAsync("Game");
    // With activation withheld the load stays pending however many frames pass, so the old scene
    // and "drop" remain in place.
    op->allowSceneActivation = false;
    world.Step();
    world.Step();
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(GameObject::Find("drop"), nullptr);
    op->allowSceneActivation = true;
    // One frame after permission the swap is complete: "drop" is gone, "keep" is the same object
    // as before, and the new scene's object exists.
    world.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(GameObject::Find("drop"), nullptr);
    EXPECT_EQ(GameObject::Find("keep"), &keep);
    EXPECT_NE(GameObject::Find("fromGame"), nullptr);
    EXPECT_EQ(world.activeScene().name(), "Game");
}

// A scene's preparation runs one step a frame behind a load that waits, and the scene is
// built only after its last step, even when activation is allowed at once; a plain load
// builds straight away and leaves the preparation to the build.
TEST_F(LifecycleTest, PreparationRunsAStepAFrameBeforeTheBuild) {
    std::vector<int> ran;
    world.RegisterScene("Game", [](World&) { GameObject::Create("fromGame"); });
    world.RegisterScenePreparation("Game", [&ran](World&) {
        std::vector<std::function<void()>> steps;
        // Each step captures i by value because it runs frames after this loop has ended; ran is
        // captured by reference and must outlive the load.
        for (int i = 0; i < 3; ++i) steps.emplace_back([&ran, i] { ran.push_back(i); });
        return steps;
    });
    auto op = world.LoadSceneAsync("Game");
    EXPECT_FLOAT_EQ(op->progress, 0.0f);
    for (int frame = 1; frame <= 3; ++frame) {
        world.Step();
        EXPECT_EQ(ran.size(), static_cast<size_t>(frame));
        // The steps share the first 0.9 of the progress evenly, giving 0.3, 0.6 and 0.9 after
        // frames 1, 2 and 3.
        EXPECT_NEAR(op->progress, 0.9f * static_cast<float>(frame) / 3.0f, 1e-5f);
        EXPECT_EQ(GameObject::Find("fromGame"), nullptr) << "built before its preparation ended";
    }
    // The build takes a frame of its own, the fourth, after the last preparation step.
    world.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(GameObject::Find("fromGame"), nullptr);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));

    world.LoadScene("Game");
    world.Step();
    EXPECT_EQ(ran.size(), 3u) << "a plain load runs no preparation";
    EXPECT_NE(GameObject::Find("fromGame"), nullptr);
}

TEST(TransformTest, WorldAndLocalSpaces) {
    World world;
    GameObject& parent = GameObject::Create("p");
    parent.transform().SetPosition({1, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = GameObject::Create("c", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    // Local (0,0,1) is scaled to (0,0,2), turned by the yaw to (2,0,0) and moved by the parent's
    // (1,0,0) to (3,0,0).
    const glm::vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 3.0f, 1e-5f);  // forward of a 90° yaw is +x
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    // Passing true keeps the world pose, so the parent's scale of 2 and yaw of 90 move into the
    // child's own local values.
    child.transform().SetParent(nullptr, true);
    EXPECT_NEAR(child.transform().position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(child.transform().localScale().x, 2.0f, 1e-5f);
    EXPECT_NEAR(child.transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST(TransformTest, EulerRoundTrips) {
    for (glm::vec3 e : {glm::vec3(0, 0, 0), glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(45, 180, 0),
                        glm::vec3(300, 10, 350)}) {
        const glm::vec3 back = engine::Transform::QuatToEuler(engine::Transform::EulerToQuat(e));
        const glm::quat a = engine::Transform::EulerToQuat(e);
        const glm::quat b = engine::Transform::EulerToQuat(back);
        // Different Euler triples can describe one rotation, so rotations are compared instead of
        // angles. A quaternion and its negative are also the same rotation, hence the absolute
        // value of the dot product.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(TransformTest, LookAtAndSiblingOrder) {
    World world;
    GameObject& root = GameObject::Create("r");
    GameObject& a = GameObject::Create("a", &root.transform());
    GameObject& b = GameObject::Create("b", &root.transform());
    // Moving b to the front pushes a from index 0 to 1.
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(root.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    a.transform().LookAt(glm::vec3(-5, 0, 0));
    EXPECT_NEAR(a.transform().forward().x, -1.0f, 1e-5f);
    // Facing -x is a yaw of -90, which eulerAngles reports as 270.
    EXPECT_NEAR(a.transform().eulerAngles().y, 270.0f, 1e-3f);
}

}  // namespace
