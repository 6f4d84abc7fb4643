// SPDX-License-Identifier: MIT
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsProxies.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace engine {
namespace {
// Keeps a Bullet world in step with the scene and answers ray and sphere queries on it. Every
// registered collider has its own static collision object, and a rigid body adds a separate
// physics body built from its solid colliders. Each fixed step syncs Transforms, steps Bullet and
// writes dynamic bodies back; the physics phase then compares trigger touches with the previous
// ones and sends enter, stay and exit. Queries sync first, use Bullet's trees to find candidates
// and settle them with ColliderGeometry. `dirty_` and the Transform change count let an idle sync
// return at once, and `shapesVersion_` outdates gathered ray candidates.
constexpr float kFarRay = 1.0e5f;

std::unique_ptr<btCollisionShape> MakeShape(const ColliderGeometry& g) {
    switch (g.kind) {
        case ColliderGeometry::Kind::Box: {
            // Flat or zero-sized boxes get a tiny thickness, since a scale of 0 would leave Bullet
            // a degenerate shape.
            const glm::vec3 h = glm::max(g.halfExtents, glm::vec3(1e-4f));
            auto box = std::make_unique<btBoxShape>(ToBt(h));
            // The margin sits inside the box; thin boxes need a thin one.
            box->setMargin(std::clamp(0.2f * std::min({h.x, h.y, h.z}), 1e-4f, 0.04f));
            return box;
        }
        case ColliderGeometry::Kind::Sphere: return std::make_unique<btSphereShape>(std::max(g.radius, 1e-4f));
        case ColliderGeometry::Kind::Capsule: {
            const float r = std::max(g.radius, 1e-4f);
            // Bullet wants the length between the cap centres, not the total: half height 1 and
            // radius 0.5 give 1.0.
            const float h = std::max(0.0f, 2.0f * (g.halfHeight - g.radius));
            if (g.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (g.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
    }
    return std::make_unique<btSphereShape>(0.5f);
}

// Scales read back from a turning matrix wobble in the last bits; that is no new shape.
bool Near(float a, float b) { return std::abs(a - b) <= 1e-5f * std::max(1.0f, std::abs(a)); }
// Compares size and kind only; position and rotation go into the object's transform, so a moved
// collider keeps its shape. The tolerance is relative above 1: a half extent of 100 may wobble by
// 0.001.
bool SameDimensions(const ColliderGeometry& a, const ColliderGeometry& b) {
    if (a.kind != b.kind || a.axis != b.axis || !Near(a.radius, b.radius) || !Near(a.halfHeight, b.halfHeight))
        return false;
    return a.kind != ColliderGeometry::Kind::Box ||
           (Near(a.halfExtents.x, b.halfExtents.x) && Near(a.halfExtents.y, b.halfExtents.y) &&
            Near(a.halfExtents.z, b.halfExtents.z));
}

btTransform PoseOf(const ColliderGeometry& g) { return btTransform(ToBt(g.rotation), ToBt(g.center)); }

// The lower id goes into the upper half, so both orders of a pair give one key: ids 7 and 3 give
// (3 << 32) | 7. Sorting by key therefore orders pairs by their older collider first.
std::uint64_t PairKey(const Collider& a, const Collider& b) {
    const std::uint64_t x = std::min(a.id(), b.id());
    const std::uint64_t y = std::max(a.id(), b.id());
    return (x << 32) | y;
}

// Bounciness is averaged over both sides rather than multiplied, so a bouncy grenade
// still bounces on a floor of bounciness 0.
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}
// The mean replaces Bullet's default product: 0.6 against 0.2 gives 0.4 rather than 0.12.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

// Which pairs the physics library should look at: trigger contacts between colliders, and
// solid contacts of bodies. Two solid colliders without a body never need a test.
struct PairFilter final : btOverlapFilterCallback {
    // With this callback installed Bullet skips its group and mask test, so the filter groups
    // passed when objects are added decide nothing. The answer is taken when two boxes begin to
    // overlap, so a change of trigger flag or body needs the object removed and added again, as
    // Relink does.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const int t0 = o0->getUserIndex();
        const int t1 = o1->getUserIndex();
        if (t0 == kColliderTag && t1 == kColliderTag) {
            const auto* c0 = static_cast<const ColliderProxy*>(o0->getUserPointer());
            const auto* c1 = static_cast<const ColliderProxy*>(o1->getUserPointer());
            if (!c0->trigger && !c1->trigger) return false;
            // Colliders carried by one body do not trigger each other.
            return !(c0->body && c0->body == c1->body);
        }
        if (t0 == kBodyTag && t1 == kBodyTag) return true;
        const auto* c = static_cast<const ColliderProxy*>((t0 == kColliderTag ? o0 : o1)->getUserPointer());
        // A body meets only solid colliders that no body carries. Carried ones are already part of
        // their body's shape and would otherwise collide twice, or with their own body.
        return !c->trigger && !c->body;
    }
};

// Only bodies move on their own; colliders update their boxes when synced.
class SteppedWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    // Bullet calls this for every step and every detection pass. Objects left out keep the box
    // they last got, so whoever moves a collider, a kinematic body or a sleeping one must call
    // updateSingleAabb, as SyncTransforms does.
    void updateAabbs() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isActive() && !body->isKinematicObject()) updateSingleAabb(body);
        }
    }
};

struct CandidateCollector final : btBroadphaseRayCallback {
    std::vector<ColliderProxy*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Bodies are passed over because their colliders are in the tree as objects of their own.
        // What is collected has only passed a box test and still needs the exact one.
        if (o->getUserIndex() == kColliderTag) out->push_back(static_cast<ColliderProxy*>(o->getUserPointer()));
        return true;
    }
};

struct BoxCollector final : btBroadphaseAabbCallback {
    std::vector<ColliderProxy*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kColliderTag) out->push_back(static_cast<ColliderProxy*>(o->getUserPointer()));
        return true;
    }
};

// Trigger pairs are measured by our own exact tests; the physics library only looks at
// bodies and at the one pair kind we have no test for (box with capsule).
bool LibraryTestsPair(const ColliderProxy& a, const ColliderProxy& b) {
    using K = ColliderGeometry::Kind;
    // This must name the same pairs for which ColliderGeometry::Overlaps clears `answered`. If the
    // two disagree, UpdateContacts finds neither an exact answer nor contact points for the pair.
    const K x = a.geometry.kind;
    const K y = b.geometry.kind;
    return (x == K::Box && y == K::Capsule) || (x == K::Capsule && y == K::Box);
}

// Returning early leaves the pair without a collision algorithm, which saves the library's test
// for trigger pairs that UpdateContacts measures itself.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (o0->getUserIndex() == kColliderTag && o1->getUserIndex() == kColliderTag &&
        !LibraryTestsPair(*static_cast<const ColliderProxy*>(o0->getUserPointer()),
                          *static_cast<const ColliderProxy*>(o1->getUserPointer())))
        return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Where a ray enters a box of the broadphase tree, within [0, tmax].
// A ray direction as the slab test reads it: its inverse per axis, and which axes it runs
// parallel to (their inverse would be infinite).
struct RaySlabs {
    explicit RaySlabs(const glm::vec3& dir) {
        for (int i = 0; i < 3; ++i) {
            parallel[i] = dir[i] == 0.0f;
            inv[i] = parallel[i] ? 0.0f : 1.0f / dir[i];
        }
    }
    glm::vec3 inv{0.0f};
    bool parallel[3];
};

bool RayEntersBox(const btDbvtVolume& box, const glm::vec3& o, const glm::vec3& inv, const bool parallel[3], float tmax,
                  float& enter) {
    // Starting at 0 instead of minus infinity makes a ray that begins inside the box enter at 0
    // and rejects boxes behind it.
    float t0 = 0.0f;
    float t1 = tmax;
    const btVector3& lo = box.Mins();
    const btVector3& hi = box.Maxs();
    for (int i = 0; i < 3; ++i) {
        if (parallel[i]) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        // With a box from 2 to 4 on x, a ray from 0 towards +x gets 2 and 4 and enters at 2.
        // Towards -x it gets -2 and -4, swapped to -4 and -2, and the exit at -2 lies before 0, so
        // it misses.
        float a = (lo[i] - o[i]) * inv[i];
        float b = (hi[i] - o[i]) * inv[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    enter = t0;
    return true;
}

enum class ContactEvent { Enter, Stay, Exit };

// Lists kept from one delivery to the next, one per nesting level: a handler that switches
// a collider off delivers that collider's exits from inside its own delivery.
template <class T>
class ScratchLists {
public:
    // Holds one list for the length of a scope and gives the level back in its destructor. Leases
    // must end in reverse order of their start, which scopes on the stack ensure; copying is off
    // because a copy would lower the depth twice.
    class Lease {
    public:
        explicit Lease(ScratchLists& owner) : owner_(owner), list_(owner.Take()) {}
        ~Lease() { --owner_.depth_; }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& list() { return list_; }

    private:
        ScratchLists& owner_;
        std::vector<T>& list_;
    };

private:
    std::vector<T>& Take() {
        if (depth_ == lists_.size()) lists_.push_back(std::make_unique<std::vector<T>>());
        std::vector<T>& list = *lists_[depth_++];
        // Clearing keeps the capacity, so a level that has been used before allocates only when it
        // needs more room.
        list.clear();
        return list;
    }
    // The lists sit behind pointers so that a nested level that grows this vector does not move a
    // list an outer lease still refers to.
    std::vector<std::unique_ptr<std::vector<T>>> lists_;
    size_t depth_ = 0;
};

using ReceiverLists = ScratchLists<Behaviour*>;

// Calls the handlers on the collider's own object and on its rigid body's object, when that is a
// different one. The receivers are collected before the first call, so each one's state is checked
// again just before its turn.
void SendTo(ReceiverLists& scratch, ContactEvent type, Collider& self, Collider& other) {
    ReceiverLists::Lease lease(scratch);
    std::vector<Behaviour*>& receivers = lease.list();
    GameObject& own = self.gameObject();
    own.GetComponents<Behaviour>(receivers);
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &own)
        rb->gameObject().GetComponents<Behaviour>(receivers);
    Ref<Collider> otherRef(&other);
    for (Behaviour* b : receivers) {
        // An earlier handler may have destroyed the other collider, and then there is nothing left
        // to pass on.
        if (!otherRef) return;
        // Objects on their way out (deactivated or destroyed with the collider) hear nothing.
        if (!b->isActiveAndEnabled() || !b->gameObject().activeInHierarchy() || b->IsDestroying()) continue;
        switch (type) {
            case ContactEvent::Enter: b->OnTriggerEnter(other); break;
            case ContactEvent::Stay: b->OnTriggerStay(other); break;
            case ContactEvent::Exit: b->OnTriggerExit(other); break;
        }
    }
}

void Deliver(ReceiverLists& scratch, ContactEvent type, const Ref<Collider>& a, const Ref<Collider>& b) {
    if (!a || !b) return;
    SendTo(scratch, type, *a, *b);
    // The first side's handlers may have destroyed either collider, so both references are tested
    // again before the second side hears of it.
    if (a && b) SendTo(scratch, type, *b, *a);
}
// Bullet's default pools hold 4096 contact manifolds and algorithms (about 4 MiB, taken at
// once); a board touches a few dozen pairs at a time, and a pool that runs out takes more
// from the heap.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}
}  // namespace

// Holds the Bullet objects, the proxies and the scratch lists. Member order matters: the world is
// built from the addresses of the dispatcher, broadphase, solver and configuration above it, and
// reverse destruction takes it down before them.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config{SmallPools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SteppedWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    // Proxies of colliders switched off, kept for the next ones switched on: strike volumes
    // and hazards go on and off all through a run. A few dozen are plenty.
    static constexpr size_t kSpareProxies = 64;
    std::vector<std::unique_ptr<ColliderProxy>> spareColliders;
    std::vector<std::unique_ptr<BodyProxy>> bodies;

    struct Pair {
        std::uint64_t key;
        Ref<Collider> a;
        Ref<Collider> b;
        // Set once the enter has been sent. Stay and exit go only to pairs with it set, so a
        // handler never hears an exit without an enter.
        bool entered;
    };
    std::vector<Pair> pairs;      // trigger pairs in contact, by key
    std::vector<Pair> nextPairs;  // built by each contact update, then swapped with pairs
    // Nested like the receivers, because an exit handler may switch off another collider and so
    // start a second Unregister inside the first.
    ScratchLists<Pair> endedPairs;
    ReceiverLists receivers;

    // A contact update's events: last frame's pairs merged with this frame's touches.
    struct Event {
        ContactEvent type;
        std::uint64_t key;
        // References rather than pointers, since a handler may destroy a collider that a later
        // event in the list still names.
        Ref<Collider> a;
        Ref<Collider> b;
    };
    std::vector<Event> events;
    btManifoldArray manifolds;

    struct Touch {
        std::uint64_t key;
        // Plain pointers suffice: these entries are read only before the first handler of the
        // update runs.
        Collider* a;
        Collider* b;
    };
    std::vector<Touch> touching;
    // Shared by RaycastAll and OverlapSphere, each of which clears it before use. The contents
    // mean nothing between queries.
    std::vector<ColliderProxy*> candidates;
    struct NodeAt {
        const btDbvtNode* node;
        float enter;
    };
    std::vector<NodeAt> nodes;

    // Binary search, so `pairs` must stay sorted by key; UpdateContacts builds it that way and
    // erasing keeps the order. The pointer holds only until the list next changes.
    Pair* FindPair(std::uint64_t key) {
        auto it =
            std::lower_bound(pairs.begin(), pairs.end(), key, [](const Pair& p, std::uint64_t k) { return p.key < k; });
        return it != pairs.end() && it->key == key ? &*it : nullptr;
    }

    // The nearest registered body on the object or above it. It asks for a proxy rather than for
    // the enabled state, so during registration the answer depends on whether `proxy_` is already
    // set or cleared.
    BodyProxy* CarrierOf(const Collider& c) const {
        for (const Transform* t = &c.transform(); t; t = t->parent()) {
            if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->proxy_) return rb->proxy_;
        }
        return nullptr;
    }

    // Reads `trigger` and `body`, so both must be set before the call. They also decide which
    // pairs the filter lets through once the object is in the world.
    void AddObject(ColliderProxy& p) {
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        // Triggers and the colliders a body carries never push anything themselves.
        if (p.trigger || p.body) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        p.object.setCollisionFlags(flags);
        world.addCollisionObject(&p.object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
};

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    // The filter has to be in place before the first object is added, since pairs are filtered as
    // they form.
    impl_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&impl_->filter);
    impl_->dispatcher.setNearCallback(&NearCallback);
    impl_->world.setGravity(ToBt(gravity_));
    impl_->world.setForceUpdateAllAabbs(false);
    // These two hooks are globals of Bullet, so they apply to every Bullet world in the process.
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    // Bodies move in the fixed step, while trigger contacts are worked out in the physics phase.
    // The handlers capture `this`, so the destructor has to remove them.
    fixedHandler_ =
        world_.AddPhaseHandler(FramePhase::FixedStep, [this] { Simulate(world_.clock().fixedDeltaTime()); });
    contactHandler_ = world_.AddPhaseHandler(FramePhase::Physics, [this] { UpdateContacts(); });
}

PhysicsWorld::~PhysicsWorld() {
    world_.RemovePhaseHandler(fixedHandler_);
    world_.RemovePhaseHandler(contactHandler_);
    for (auto& p : impl_->colliders) {
        impl_->world.removeCollisionObject(&p->object);
        // Colliders and bodies may outlive the physics world. With both pointers cleared, their
        // setters and destructors no longer reach into it.
        p->collider->proxy_ = nullptr;
        p->collider->physics_ = nullptr;
    }
    for (auto& b : impl_->bodies) {
        if (b->inWorld) impl_->world.removeRigidBody(b->body.get());
        b->rigidbody->proxy_ = nullptr;
        b->rigidbody->physics_ = nullptr;
    }
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    gravity_ = g;
    impl_->world.setGravity(ToBt(g));
    // Bodies are flagged to ignore the world's gravity so that each can opt out, which means a new
    // value must be given to them one by one. Activating wakes sleeping bodies, which would
    // otherwise hang where they are.
    for (auto& b : impl_->bodies) {
        if (b->rigidbody->useGravity() && !b->rigidbody->isKinematic()) {
            b->body->setGravity(ToBt(g));
            b->body->activate(true);
        }
    }
}

int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }
int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
// Counts trigger pairs only; solid contacts of bodies are not kept in this list.
int PhysicsWorld::contactCount() const { return static_cast<int>(impl_->pairs.size()); }

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider& c) {
    if (c.proxy_) return;
    std::unique_ptr<ColliderProxy> p;
    if (!impl_->spareColliders.empty()) {
        p = std::move(impl_->spareColliders.back());
        impl_->spareColliders.pop_back();
    } else {
        p = std::make_unique<ColliderProxy>();
    }
    p->collider = &c;
    // The index is the proxy's place in `colliders`, which lets Unregister find it without a
    // search.
    p->index = static_cast<int>(impl_->colliders.size());
    p->synced = c.transform().localToWorldMatrix();
    // The geometry is built right here from the current matrix, so the next sync need not do it
    // again.
    p->forceSync = false;
    // Copied before BuildGeometry overwrites it: a spare still carries the dimensions its shape
    // was made with.
    ColliderGeometry previous = p->geometry;
    c.BuildGeometry(p->synced, p->geometry);
    // A spare's shape serves again when it has the same dimensions.
    if (!p->shape || !SameDimensions(previous, p->geometry)) p->shape = MakeShape(p->geometry);
    p->object.setCollisionShape(p->shape.get());
    p->object.setWorldTransform(PoseOf(p->geometry));
    // Every way back from a Bullet object to its collider goes through this pointer. Proxies live
    // on the heap and keep their address while the vector grows.
    p->object.setUserPointer(p.get());
    p->object.setUserIndex(kColliderTag);
    p->object.setFriction(c.friction());
    p->object.setRestitution(c.bounciness());
    // Keeps the object from falling asleep, so that its pairs go on being tested even when nothing
    // moves.
    p->object.forceActivationState(DISABLE_DEACTIVATION);
    p->trigger = c.isTrigger();
    p->body = impl_->CarrierOf(c);
    // The body's shape is not rebuilt here but at the next sync, so adding several colliders costs
    // one rebuild.
    if (p->body && !p->trigger) p->body->shapeDirty = true;
    c.proxy_ = p.get();
    // Comes after the pose, shape, trigger flag and body are set, because Bullet computes the box
    // and forms pairs on the spot.
    impl_->AddObject(*p);
    impl_->colliders.push_back(std::move(p));
    dirty_ = true;
    // Marks earlier RayCandidates as outdated, since they do not contain this collider.
    ++shapesVersion_;
}

void PhysicsWorld::Unregister(Collider& c, bool sendExits) {
    ColliderProxy* p = c.proxy_;
    if (!p) return;
    impl_->world.removeCollisionObject(&p->object);
    if (p->body && !p->trigger) p->body->shapeDirty = true;
    const int index = p->index;
    auto& list = impl_->colliders;
    std::unique_ptr<ColliderProxy> doomed = std::move(list[static_cast<size_t>(index)]);
    // The last proxy fills the gap so that removal takes constant time: taking out index 1 of 5
    // moves number 4 to place 1 and corrects its index. Removing the last one needs no move.
    if (static_cast<size_t>(index) + 1 != list.size()) {
        list[static_cast<size_t>(index)] = std::move(list.back());
        list[static_cast<size_t>(index)]->index = index;
    }
    list.pop_back();
    c.proxy_ = nullptr;
    dirty_ = true;
    ++shapesVersion_;
    if (impl_->spareColliders.size() < Impl::kSpareProxies) {
        // Back to a fresh collision object; the shape stays for a collider of its size.
        std::destroy_at(&doomed->object);
        std::construct_at(&doomed->object);
        doomed->collider = nullptr;
        doomed->body = nullptr;
        doomed->index = -1;
        impl_->spareColliders.push_back(std::move(doomed));
    }

    // Contacts it was part of end now, with an exit to both sides.
    ScratchLists<Impl::Pair>::Lease lease(impl_->endedPairs);
    std::vector<Impl::Pair>& ended = lease.list();
    // The pairs leave the list before any handler runs, so a handler that switches off the other
    // collider does not cause a second exit for the same pair.
    std::erase_if(impl_->pairs, [&](Impl::Pair& pair) {
        const bool mine = pair.a.Get() == &c || pair.b.Get() == &c;
        if (mine && pair.entered) ended.push_back(pair);
        return mine;
    });
    // The destructor passes false: handlers would receive a collider that is already half
    // destroyed.
    if (!sendExits) return;
    // Works on copies, because handlers may register or unregister colliders and so change `pairs`
    // under the loop.
    for (const auto& pair : ended) Deliver(impl_->receivers, ContactEvent::Exit, pair.a, pair.b);
}

void PhysicsWorld::Relink(Collider& c) {
    ColliderProxy* p = c.proxy_;
    if (!p) return;
    BodyProxy* body = impl_->CarrierOf(c);
    if (body == p->body && c.isTrigger() == p->trigger) return;
    // Both the body that loses the collider and the one that gains it must rebuild. When only the
    // trigger flag changed they are the same body, whose solid part grows or shrinks.
    if (p->body) p->body->shapeDirty = true;
    if (body) body->shapeDirty = true;
    // Taking the object out and adding it again drops its pairs and has them filtered anew;
    // changing the flags in place would leave pairs from the old state.
    impl_->world.removeCollisionObject(&p->object);
    p->body = body;
    p->trigger = c.isTrigger();
    impl_->AddObject(*p);
    dirty_ = true;
    ++shapesVersion_;
}

void PhysicsWorld::Register(Rigidbody& rb) {
    if (rb.proxy_) return;
    auto p = std::make_unique<BodyProxy>();
    p->rigidbody = &rb;
    p->index = static_cast<int>(impl_->bodies.size());
    // A body needs some shape from the start; RebuildBody replaces this one below.
    p->shape = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, p->shape.get());
    p->body = std::make_unique<btRigidBody>(info);
    p->body->setUserPointer(p.get());
    p->body->setUserIndex(kBodyTag);
    // Set before RebuildBody, which reads the velocities back and restores them on a dynamic body.
    p->body->setLinearVelocity(ToBt(rb.velocity_));
    p->body->setAngularVelocity(ToBt(rb.angularVelocity_));
    // CarrierOf recognizes a body by its proxy, so this must come before the Relink calls or no
    // collider would find the new body.
    rb.proxy_ = p.get();
    impl_->bodies.push_back(std::move(p));
    // Relink looks for the nearest body, so colliders under a nested registered body stay with
    // that one.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) Relink(*c);
    RebuildBody(rb);
    dirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
    BodyProxy* p = rb.proxy_;
    if (!p) return;
    if (p->inWorld) impl_->world.removeRigidBody(p->body.get());
    const int index = p->index;
    auto& list = impl_->bodies;
    // The proxy is kept alive to the end of the function: the colliders still point to it, and
    // Relink marks the old body dirty through that pointer.
    std::unique_ptr<BodyProxy> doomed = std::move(list[static_cast<size_t>(index)]);
    if (static_cast<size_t>(index) + 1 != list.size()) {
        list[static_cast<size_t>(index)] = std::move(list.back());
        list[static_cast<size_t>(index)]->index = index;
    }
    list.pop_back();
    // Cleared before relinking so that CarrierOf passes this body by and finds one further up, if
    // there is one.
    rb.proxy_ = nullptr;
    // Colliders it carried are plain colliders again (or belong to a body further up).
    std::vector<Collider*> carried;
    for (auto& c : impl_->colliders) {
        if (c->body == doomed.get()) carried.push_back(c->collider);
    }
    for (Collider* c : carried) Relink(*c);
    dirty_ = true;
}

void PhysicsWorld::RebuildBody(Rigidbody& rb) {
    BodyProxy& p = *rb.proxy_;
    btRigidBody& body = *p.body;
    const btVector3 linear = body.getLinearVelocity();
    const btVector3 angular = body.getAngularVelocity();
    // Bullet sorts a body as static or moving when it is added, so the body leaves the world while
    // its mass, flags and shape change and joins again at the end.
    if (p.inWorld) impl_->world.removeRigidBody(&body);

    Transform& t = rb.transform();
    const btTransform pose(ToBt(t.rotation()), ToBt(t.position()));
    const btTransform toBody = pose.inverse();
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::unique_ptr<btCollisionShape> shape;
    float smallest = 0.5f;
    float friction = 0.6f;
    float restitution = 0.0f;
    bool first = true;
    auto compound = std::make_unique<btCompoundShape>();
    btTransform onlyPose = btTransform::getIdentity();
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
        // Leaves out triggers, unregistered colliders and those that belong to a nested body.
        if (!c->proxy_ || c->proxy_->body != &p || c->isTrigger()) continue;
        const ColliderGeometry& g = c->proxy_->geometry;
        auto child = MakeShape(g);
        // Collider geometry is in world space, while child shapes are placed relative to the body:
        // an unturned body at (0, 2, 0) with a collider at (0, 3, 0) gives the child (0, 1, 0).
        onlyPose = toBody * PoseOf(g);
        compound->addChildShape(onlyPose, child.get());
        const glm::vec3 e = g.WorldBounds().extents;
        smallest = first ? std::min({e.x, e.y, e.z}) : std::min({smallest, e.x, e.y, e.z});
        // A body has one surface only, so the first solid collider supplies friction and
        // bounciness for the whole compound.
        if (first) {
            friction = c->friction();
            restitution = c->bounciness();
        }
        first = false;
        children.push_back(std::move(child));
    }
    // `onlyPose` is that of the last child added and is used only when there is exactly one. A w
    // of 1 and of -1 both mean no rotation, hence the double abs.
    const bool centred =
        onlyPose.getOrigin().length2() < 1e-10f && std::abs(std::abs(onlyPose.getRotation().w()) - 1.0f) < 1e-6f;
    if (children.empty()) {
        shape = std::make_unique<btEmptyShape>();
    } else if (children.size() == 1 && centred) {
        // One centred shape stays convex, which continuous collision needs.
        shape = std::move(children.front());
        children.clear();
    } else {
        shape = std::move(compound);
    }
    // The body is pointed at the new shape before the assignment below frees the old one.
    body.setCollisionShape(shape.get());
    p.shape = std::move(shape);
    // A compound refers to its children without owning them, so they must be kept for as long as
    // it is in use.
    p.children = std::move(children);

    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb.isKinematic()) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Mass 0 tells Bullet that forces and contacts cannot move the body; its pose comes from
        // the Transform alone.
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(flags);
        // A mass of 0 would turn a dynamic body into a static one, so a small minimum is kept.
        const float mass = std::max(rb.mass(), 1e-4f);
        btVector3 inertia(0, 0, 0);
        // Bullet's empty shape has no inertia to compute and asserts when asked, so a body without
        // solid colliders keeps zero inertia.
        if (p.shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE) p.shape->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0.0f);
    }
    body.updateInertiaTensor();
    // Without this flag, adding the body to the world would overwrite its own gravity with the
    // world's.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.useGravity() && !rb.isKinematic() ? ToBt(gravity_) : btVector3(0, 0, 0));
    // Bullet scales velocity by (1 - damping) to the power of the step time, so this form yields
    // exp(-drag * time). A drag of 1 becomes a damping of about 0.632 and leaves about 0.607 of
    // the speed after half a second.
    body.setDamping(std::clamp(1.0f - std::exp(-rb.drag()), 0.0f, 1.0f),
                    std::clamp(1.0f - std::exp(-rb.angularDrag()), 0.0f, 1.0f));
    const int k = rb.constraints();
    using namespace RigidbodyConstraints;
    // A factor of 0 cancels pushes and impulses along that world axis, which is how a frozen axis
    // stays put.
    body.setLinearFactor(
        btVector3((k & FreezePositionX) ? 0 : 1, (k & FreezePositionY) ? 0 : 1, (k & FreezePositionZ) ? 0 : 1));
    body.setAngularFactor(
        btVector3((k & FreezeRotationX) ? 0 : 1, (k & FreezeRotationY) ? 0 : 1, (k & FreezeRotationZ) ? 0 : 1));
    body.setFriction(friction);
    body.setRestitution(restitution);
    body.setSleepingThresholds(0.05f, 0.05f);
    // Small fast bodies (grenades) must not pass through a thin floor in one step.
    body.setCcdMotionThreshold(smallest * 0.5f);
    // The swept sphere stays inside the thinnest part of the shape: with a smallest half extent of
    // 0.1 the sweep begins once a step moves more than 0.05, using a radius of 0.09.
    body.setCcdSweptSphereRadius(smallest * 0.9f);
    body.setWorldTransform(pose);
    // Setting both poses alike keeps Bullet from reading the rebuild as motion and giving a
    // kinematic body a velocity from it.
    body.setInterpolationWorldTransform(pose);
    if (!rb.isKinematic()) {
        body.setLinearVelocity(linear);
        body.setAngularVelocity(angular);
    }
    impl_->world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    p.inWorld = true;
    // Records the matrix the body was placed with, so the next sync does not take it for a move
    // made by code.
    p.written = t.localToWorldMatrix();
    p.shapeDirty = false;
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::SyncTransforms() {
    const unsigned long long change = Transform::ChangeCount();
    // Every query calls this, so with no Transform changed anywhere and nothing marked dirty it
    // must cost next to nothing.
    if (!dirty_ && change == syncedChange_) return;
    for (auto& up : impl_->colliders) {
        ColliderProxy& p = *up;
        const glm::mat4& m = p.collider->transform().localToWorldMatrix();
        if (!p.forceSync && m == p.synced) continue;
        // Any collider that moved or changed outdates gathered candidates, even when its size
        // stayed the same.
        ++shapesVersion_;
        p.synced = m;
        p.forceSync = false;
        ColliderGeometry g;
        p.collider->BuildGeometry(m, g);
        if (!SameDimensions(g, p.geometry)) {
            std::unique_ptr<btCollisionShape> shape = MakeShape(g);
            p.object.setCollisionShape(shape.get());
            // Cached contact algorithms of this object's pairs were made for the old shape, so
            // they are thrown away before that shape is freed.
            impl_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(p.object.getBroadphaseHandle(),
                                                                             &impl_->dispatcher);
            p.shape = std::move(shape);
            if (p.body && !p.trigger) p.body->shapeDirty = true;
        } else {
            // Keep the dimensions the shape was made with.
            g.halfExtents = p.geometry.halfExtents;
            g.radius = p.geometry.radius;
            g.halfHeight = p.geometry.halfHeight;
        }
        p.geometry = g;
        p.object.setWorldTransform(PoseOf(g));
        // Needed because the world's own box update skips colliders; without it the tree would
        // still hold the old place and queries would miss the collider.
        impl_->world.updateSingleAabb(&p.object);
    }
    // Bodies come second: the loop above may mark them dirty, and RebuildBody reads the collider
    // geometry refreshed there.
    for (auto& up : impl_->bodies) {
        BodyProxy& p = *up;
        if (p.shapeDirty) {
            RebuildBody(*p.rigidbody);
            continue;
        }
        Transform& t = p.rigidbody->transform();
        const glm::mat4& m = t.localToWorldMatrix();
        if (m == p.written) continue;
        // Moved by code: a kinematic body follows (and pushes), a dynamic one is teleported.
        p.written = m;
        const btTransform pose(ToBt(t.rotation()), ToBt(t.position()));
        p.body->setWorldTransform(pose);
        // A kinematic body keeps its old interpolation pose, and Bullet takes its velocity from
        // the gap between the two, which lets it push others. For a dynamic body both poses jump,
        // so the teleport adds no speed, and it is woken to react to its new place.
        if (!p.rigidbody->isKinematic()) {
            p.body->setInterpolationWorldTransform(pose);
            p.body->activate(true);
        }
        impl_->world.updateSingleAabb(p.body.get());
    }
    syncedChange_ = Transform::ChangeCount();
    dirty_ = false;
}

void PhysicsWorld::Simulate(float dt) {
    // Without bodies nothing can move by itself; triggers do not depend on this step, since
    // UpdateContacts runs its own detection.
    if (impl_->bodies.empty() || dt <= 0.0f) return;
    SyncTransforms();
    // With 0 substeps Bullet makes exactly one step of the given length and neither splits nor
    // stores up time; the fixed step phase already sets the pace.
    impl_->world.stepSimulation(dt, 0, dt);
    for (auto& up : impl_->bodies) {
        BodyProxy& p = *up;
        // Sleeping bodies have not moved, and kinematic ones take their pose from the Transform,
        // so neither is written back.
        if (p.rigidbody->isKinematic() || !p.body->isActive()) continue;
        const btTransform& pose = p.body->getWorldTransform();
        Transform& t = p.rigidbody->transform();
        t.SetPositionAndRotation(ToGlm(pose.getOrigin()), glm::normalize(ToGlm(pose.getRotation())));
        // Remembering the result keeps the next sync from taking this write for a teleport, which
        // would wake the body every step.
        p.written = t.localToWorldMatrix();
    }
}

void PhysicsWorld::UpdateContacts() {
    SyncTransforms();
    if (impl_->colliders.empty() && impl_->pairs.empty()) return;
    // Refreshes the overlapping pairs and, through NearCallback, fills contact points for the box
    // and capsule pairs that are read below.
    impl_->world.performDiscreteCollisionDetection();

    auto& touching = impl_->touching;
    touching.clear();
    btBroadphasePairArray& pairs = impl_->broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    btManifoldArray& manifolds = impl_->manifolds;
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphasePair& pair = pairs[i];
        const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (o0->getUserIndex() != kColliderTag || o1->getUserIndex() != kColliderTag) continue;
        const auto* c0 = static_cast<const ColliderProxy*>(o0->getUserPointer());
        const auto* c1 = static_cast<const ColliderProxy*>(o1->getUserPointer());
        if (!c0->trigger && !c1->trigger) continue;
        bool answered = false;
        bool touch = c0->geometry.Overlaps(c1->geometry, answered);
        if (!answered && pair.m_algorithm) {
            // Bullet appends to this array, so contacts of the previous pair must be removed
            // first.
            manifolds.resize(0);
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int m = 0; m < manifolds.size() && !touch; ++m) {
                // Bullet also keeps points that are close but still apart, with a positive
                // distance; only points at or below 0 count as a touch.
                for (int k = 0; k < manifolds[m]->getNumContacts() && !touch; ++k)
                    touch = manifolds[m]->getContactPoint(k).getDistance() <= 0.0f;
            }
        }
        if (!touch) continue;
        Collider* a = c0->collider;
        Collider* b = c1->collider;
        // The older collider becomes `a`, so the order of delivery does not hang on how Bullet
        // lists the pair.
        if (b->id() < a->id()) std::swap(a, b);
        touching.push_back({PairKey(*a, *b), a, b});
    }
    // The merge below needs key order, and it makes the order of events repeatable from run to run
    // of the same scene.
    std::sort(touching.begin(), touching.end(), [](const auto& x, const auto& y) { return x.key < y.key; });
    touching.erase(
        std::unique(touching.begin(), touching.end(), [](const auto& x, const auto& y) { return x.key == y.key; }),
        touching.end());

    // Merge the contacts of last frame with this frame's into events.
    auto& events = impl_->events;
    events.clear();
    auto& next = impl_->nextPairs;
    next.clear();
    next.reserve(touching.size());
    auto& old = impl_->pairs;
    size_t i = 0;
    size_t j = 0;
    // Walks two lists sorted by key. With old pairs P, Q and touches Q, R in that order, P exits,
    // Q stays and R enters. Once one list runs out, the rest of the other follows.
    while (i < old.size() || j < touching.size()) {
        if (j == touching.size() || (i < old.size() && old[i].key < touching[j].key)) {
            if (old[i].entered) events.push_back({ContactEvent::Exit, old[i].key, old[i].a, old[i].b});
            ++i;
        } else if (i == old.size() || touching[j].key < old[i].key) {
            // The pair starts as not entered; the flag is set only when its event is about to go
            // out.
            next.push_back({touching[j].key, touching[j].a, touching[j].b, false});
            events.push_back({ContactEvent::Enter, touching[j].key, touching[j].a, touching[j].b});
            ++j;
        } else {
            // The old entry is carried over whole, which keeps its `entered` flag from one update
            // to the next.
            next.push_back(old[i]);
            events.push_back(
                {old[i].entered ? ContactEvent::Stay : ContactEvent::Enter, old[i].key, old[i].a, old[i].b});
            ++i;
            ++j;
        }
    }
    // Done before any handler runs, so a collider switched off by a handler is removed from the
    // current pairs and not from last frame's.
    old.swap(next);

    // Handlers may switch colliders off (which ends their contacts at once) or make new ones.
    for (const Impl::Event& e : events) {
        // An ended pair is no longer in the list, so there is nothing to look up; Deliver checks
        // that both colliders still exist.
        if (e.type == ContactEvent::Exit) {
            Deliver(impl_->receivers, e.type, e.a, e.b);
            continue;
        }
        // Looked up afresh for each event, because an earlier handler may have erased this pair
        // through Unregister, which has then sent any exit itself.
        Impl::Pair* pair = impl_->FindPair(e.key);
        if (!pair) continue;
        if (e.type == ContactEvent::Enter) {
            if (pair->entered) continue;
            // Set before delivery: if the handler switches one of the colliders off, Unregister
            // sees an entered pair and sends the matching exit.
            pair->entered = true;
        } else if (!pair->entered) {
            continue;
        }
        Deliver(impl_->receivers, e.type, e.a, e.b);
    }
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit* hit) {
    const float len = glm::length(ray.direction);
    // The negated tests also turn away NaN in the direction or the distance.
    if (!(len >= 1e-12f) || !(maxDistance >= 0.0f)) return false;
    SyncTransforms();
    const glm::vec3 dir = ray.direction / len;
    const RaySlabs slabs(dir);
    const LayerMask mask(layerMask);
    // Walk the broadphase trees near side first; boxes beyond the best hit so far are skipped.
    float reach = std::min(maxDistance, kFarRay) * 1.0001f + 1e-4f;
    bool found = false;
    RaycastHit best;
    auto& stack = impl_->nodes;
    stack.clear();
    // Bullet keeps two trees, one for objects that moved lately and one for settled ones; both
    // must be searched.
    for (const btDbvt& tree : impl_->broadphase.m_sets) {
        float enter = 0.0f;
        if (tree.m_root && RayEntersBox(tree.m_root->volume, ray.origin, slabs.inv, slabs.parallel, reach, enter))
            stack.push_back({tree.m_root, enter});
    }
    while (!stack.empty()) {
        const auto [node, enter] = stack.back();
        stack.pop_back();
        // The node was pushed when `reach` may have been longer; a hit found since then can rule
        // it out.
        if (enter > reach) continue;
        if (node->isinternal()) {
            float e0 = 0.0f;
            float e1 = 0.0f;
            const bool h0 = RayEntersBox(node->childs[0]->volume, ray.origin, slabs.inv, slabs.parallel, reach, e0);
            const bool h1 = RayEntersBox(node->childs[1]->volume, ray.origin, slabs.inv, slabs.parallel, reach, e1);
            // The nearer child goes on top so it is searched first.
            if (h0 && h1) {
                const bool zeroFirst = e0 <= e1;
                stack.push_back(zeroFirst ? Impl::NodeAt{node->childs[1], e1} : Impl::NodeAt{node->childs[0], e0});
                stack.push_back(zeroFirst ? Impl::NodeAt{node->childs[0], e0} : Impl::NodeAt{node->childs[1], e1});
            } else if (h0) {
                stack.push_back({node->childs[0], e0});
            } else if (h1) {
                stack.push_back({node->childs[1], e1});
            }
            continue;
        }
        // A leaf's box is larger than its collider, so a ray entering it still has to pass the
        // exact test.
        const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() != kColliderTag) continue;
        const auto* p = static_cast<const ColliderProxy*>(object->getUserPointer());
        if (!mask.Contains(p->collider->gameObject().layer())) continue;
        float t = 0.0f;
        glm::vec3 n(0.0f);
        if (!p->geometry.Raycast(ray.origin, dir, maxDistance, t, n)) continue;
        // On equal distances the collider created first wins, so the result does not depend on the
        // layout of the tree.
        if (found && (t > best.distance || (t == best.distance && p->collider->id() > best.collider->id()))) continue;
        found = true;
        best.distance = t;
        best.normal = n;
        best.point = ray.origin + dir * t;
        best.collider = p->collider;
        if (!hit) return true;  // any hit answers a yes/no question
        // The small margin keeps boxes at the same distance in the search, so the tie rule gets to
        // see them: a hit at 10 leaves a reach of 10.0011.
        reach = std::min(reach, t * 1.0001f + 1e-4f);
    }
    // The caller's hit is written only when something was found and otherwise keeps its old
    // content.
    if (found) *hit = best;
    return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    RaycastAll(ray, maxDistance, layerMask, hits);
    return hits;
}

void PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask, std::vector<RaycastHit>& hits) {
    hits.clear();
    const float len = glm::length(ray.direction);
    if (!(len >= 1e-12f) || !(maxDistance >= 0.0f)) return;
    SyncTransforms();
    const glm::vec3 dir = ray.direction / len;
    // Caps an endless ray at a finite length, because the end point passed to Bullet below must be
    // finite.
    const float reach = std::min(maxDistance, kFarRay) * 1.0001f + 1e-4f;
    CandidateCollector collect;
    collect.out = &impl_->candidates;
    impl_->candidates.clear();
    const btVector3 d = ToBt(dir);
    // Bullet's tree walk reads the inverse direction, signs and length from the callback and does
    // not compute them, so they must be filled in before rayTest. A zero component gets a very
    // large number instead of a division by zero.
    collect.m_rayDirectionInverse =
        btVector3(d.x() == 0 ? BT_LARGE_FLOAT : 1 / d.x(), d.y() == 0 ? BT_LARGE_FLOAT : 1 / d.y(),
                  d.z() == 0 ? BT_LARGE_FLOAT : 1 / d.z());
    collect.m_signs[0] = collect.m_rayDirectionInverse.x() < 0;
    collect.m_signs[1] = collect.m_rayDirectionInverse.y() < 0;
    collect.m_signs[2] = collect.m_rayDirectionInverse.z() < 0;
    collect.m_lambda_max = reach;
    impl_->broadphase.rayTest(ToBt(ray.origin), ToBt(ray.origin + dir * reach), collect);
    const LayerMask mask(layerMask);
    for (ColliderProxy* p : impl_->candidates) {
        if (!mask.Contains(p->collider->gameObject().layer())) continue;
        RaycastHit h;
        if (!p->geometry.Raycast(ray.origin, dir, maxDistance, h.distance, h.normal)) continue;
        h.point = ray.origin + dir * h.distance;
        h.collider = p->collider;
        hits.push_back(h);
    }
    // The tree returns candidates in no useful order. Sorting puts the nearest first, with equal
    // distances in order of creation.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->id() < b.collider->id();
    });
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, int layerMask) {
    std::vector<Collider*> found;
    OverlapSphere(center, radius, layerMask, found);
    return found;
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, int layerMask, std::vector<Collider*>& found) {
    found.clear();
    // Refuses negative and NaN radii; a radius of 0 still works as a point test.
    if (!(radius >= 0.0f)) return;
    SyncTransforms();
    BoxCollector collect;
    collect.out = &impl_->candidates;
    impl_->candidates.clear();
    // Finds everything whose box meets the cube around the sphere, corners included; the exact
    // test below removes what only the corners touched.
    impl_->broadphase.aabbTest(ToBt(center - glm::vec3(radius)), ToBt(center + glm::vec3(radius)), collect);
    const LayerMask mask(layerMask);
    for (ColliderProxy* p : impl_->candidates) {
        if (!mask.Contains(p->collider->gameObject().layer())) continue;
        if (p->geometry.OverlapsSphere(center, radius)) found.push_back(p->collider);
    }
    // Order of creation gives stable results, and RaycastAmong relies on it to settle equal
    // distances.
    std::sort(found.begin(), found.end(), [](const Collider* a, const Collider* b) { return a->id() < b->id(); });
}

void PhysicsWorld::GatherRayCandidates(const glm::vec3& center, float radius, int layerMask, RayCandidates& out) {
    OverlapSphere(center, radius, layerMask, out.colliders);
    out.proxies.clear();
    // The proxies are borrowed pointers, parallel to `colliders`. They may be followed only while
    // the version still matches, since Unregister can free or reuse a proxy and raises the version
    // when it does.
    for (const Collider* c : out.colliders) out.proxies.push_back(c->proxy_);
    out.center = center;
    out.radius = radius;
    out.layerMask = layerMask;
    // Read after OverlapSphere, whose sync may have raised it; an earlier value would make the
    // candidates outdated at once.
    out.version = shapesVersion_;
}

bool PhysicsWorld::RaycastAmong(const RayCandidates& candidates, const Ray& ray, float maxDistance, RaycastHit* hit) {
    // Comes before the version check so that colliders moved since the gathering raise the version
    // and are noticed.
    SyncTransforms();
    // What Raycast would search: every box of the tree the ray enters within this reach, and
    // a hit may lie a little past maxDistance; all of it must lie inside the gathered ball.
    const float reach = std::min(maxDistance, kFarRay) * 1.0001f + 1e-4f;
    // The shortcut holds only for unchanged shapes, the same origin and a ray that ends inside the
    // gathered ball; otherwise the full search runs. A maxDistance of 10 gives a reach of 10.0011
    // and needs a radius above about 10.0211.
    if (candidates.version != shapesVersion_ || ray.origin != candidates.center ||
        !(reach * 1.001f < candidates.radius))
        return Raycast(ray, maxDistance, candidates.layerMask, hit);
    const float len = glm::length(ray.direction);
    if (!(len >= 1e-12f) || !(maxDistance >= 0.0f)) return false;
    const glm::vec3 dir = ray.direction / len;
    const RaySlabs slabs(dir);
    const LayerMask mask(candidates.layerMask);
    bool found = false;
    RaycastHit best;
    // The candidates come in order of creation, so of equal distances the first one found
    // stays, as in Raycast.
    for (const ColliderProxy* p : candidates.proxies) {
        // Layers are checked again because a change of layer does not raise the version.
        if (!mask.Contains(p->collider->gameObject().layer())) continue;
        // Tests the same tree box Raycast would test, so a collider that Raycast would skip for
        // its box is skipped here too.
        const auto* handle = static_cast<const btDbvtProxy*>(p->object.getBroadphaseHandle());
        float enter = 0.0f;
        if (!handle || !handle->leaf ||
            !RayEntersBox(handle->leaf->volume, ray.origin, slabs.inv, slabs.parallel, reach, enter))
            continue;
        float t = 0.0f;
        glm::vec3 n(0.0f);
        if (!p->geometry.Raycast(ray.origin, dir, maxDistance, t, n)) continue;
        if (found && !(t < best.distance)) continue;
        found = true;
        best.distance = t;
        best.normal = n;
        best.point = ray.origin + dir * t;
        best.collider = p->collider;
        if (!hit) return true;
    }
    if (found) *hit = best;
    return found;
}

}  // namespace engine
