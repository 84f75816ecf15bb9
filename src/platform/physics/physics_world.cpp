/*
 * Runs a Box2D world in fixed steps and turns its contacts into Enter, Stay and Exit calls on
 * components. A step builds waiting joints, runs the solver, copies body poses into transforms and
 * then dispatches contacts. Contacts are first queued as events; dispatch applies them to a
 * touching count per collider pair, and pairs whose count left or reached zero are considered for
 * Enter or Exit. Callbacks may change the pair map, so dispatch works from lists of keys and looks
 * each one up again.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/contain.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody2d.h"

namespace platform {

namespace {

// Sliding this fast (metres per second at the contact) or faster, a contact has the sliding
// friction of its surfaces; slower, it blends towards the friction they hold with.
constexpr float kFullSlideSpeed = 3.0f;

// Orders the two ids so that a pair has one key whichever way round Box2D reports it: ids 7 and 3
// give (3, 7), as do 3 and 7.
std::pair<uint64_t, uint64_t> KeyOf(const Collider2D& a, const Collider2D& b) {
    uint64_t x = a.GetInstanceID(), y = b.GetInstanceID();
    return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

}  // namespace

// ---- Impl -------------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl() : world(b2Vec2(0.0f, -9.81f)) {
    world.SetContactListener(this);
    world.SetDestructionListener(this);
    b2BodyDef def;
    // A default body definition makes a static body at the origin; joints without a connected body
    // are tied to it.
    ground = world.CreateBody(&def);
}

PhysicsWorld::Impl::~Impl() {
    // Components are gone before modules; whatever is left belongs to nobody.
    for (Joint2D* joint : m_joints) joint->Forget();
    world.SetContactListener(nullptr);
    world.SetDestructionListener(nullptr);
}

// Blends the contact's friction by sliding speed before the solver uses it. With holding friction
// 0.4 and sliding friction 0.1 on both sides, sliding at 1.5 m/s is half of full slide speed and
// gives 0.4 + 0.5 * (0.1 - 0.4) = 0.25. The result is computed from the surfaces' own values, not
// from the contact's current friction, so repeated calls do not compound.
void PhysicsWorld::Impl::PreSolve(b2Contact* contact, const b2Manifold*) {
    const Collider2D* a = ColliderOf(contact->GetFixtureA());
    const Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    const float slidingA = a->slidingFriction(), slidingB = b->slidingFriction();
    const float holdingA = a->friction(), holdingB = b->friction();
    // Surfaces without a separate sliding friction keep the contact's mixed value. A manifold
    // without points has no contact point to measure the speed at.
    if ((slidingA == holdingA && slidingB == holdingB) || contact->GetManifold()->pointCount == 0)
        return;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const b2Vec2 point = manifold.points[0];
    const b2Body* bodyA = contact->GetFixtureA()->GetBody();
    const b2Body* bodyB = contact->GetFixtureB()->GetBody();
    const b2Vec2 relative = bodyB->GetLinearVelocityFromWorldPoint(point) -
                            bodyA->GetLinearVelocityFromWorldPoint(point);
    // The normal turned by a right angle, so the dot product below keeps the speed along the
    // surface and drops the approach speed.
    const b2Vec2 tangent = b2Cross(manifold.normal, 1.0f);
    const float sliding = std::min(std::abs(b2Dot(relative, tangent)) / kFullSlideSpeed, 1.0f);
    const float holding = b2MixFriction(holdingA, holdingB);
    contact->SetFriction(holding + sliding * (b2MixFriction(slidingA, slidingB) - holding));
}

// Box2D calls this when it destroys a joint along with one of its bodies. The owner has to drop
// its pointer, which would otherwise dangle.
void PhysicsWorld::Impl::SayGoodbye(b2Joint* joint) {
    for (Joint2D* owner : m_joints)
        if (owner->native() == joint) owner->Forget();
}

void PhysicsWorld::Impl::RegisterBody(Rigidbody2D& body) {
    m_bodies.push_back(&body);
    m_bodyOrderDirty = true;
}

// Erasing keeps the remaining bodies in order, so no new sort is needed.
void PhysicsWorld::Impl::UnregisterBody(Rigidbody2D& body) {
    std::erase(m_bodies, &body);
}

void PhysicsWorld::Impl::RegisterJoint(Joint2D& joint) {
    if (std::find(m_joints.begin(), m_joints.end(), &joint) == m_joints.end())
        m_joints.push_back(&joint);
}

void PhysicsWorld::Impl::UnregisterJoint(Joint2D& joint) {
    std::erase(m_joints, &joint);
}

// Joints that cannot be built yet stay in the list and are tried again at the next step.
void PhysicsWorld::Impl::BuildPendingJoints() {
    for (size_t i = 0; i < m_joints.size(); ++i)
        if (!m_joints[i]->isBuilt()) m_joints[i]->TryBuild();
}

// The joints stay registered here, so BuildPendingJoints can build them again later.
void PhysicsWorld::Impl::ReleaseJointsOf(const b2Body* body) {
    for (Joint2D* joint : m_joints)
        if (joint->Uses(body)) joint->Release();
}

void PhysicsWorld::Impl::MarkBodyOrderDirty() {
    m_bodyOrderDirty = true;
}

void PhysicsWorld::Impl::SortBodies() {
    // Parents write their pose before their children, whose local pose is taken against it.
    std::vector<std::pair<int, Rigidbody2D*>> ranked;
    ranked.reserve(m_bodies.size());
    for (Rigidbody2D* body : m_bodies) ranked.emplace_back(Depth(body->transform()), body);
    // Depths 2, 0, 1 become 0, 1, 2; bodies of equal depth keep their relative order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < ranked.size(); ++i) m_bodies[i] = ranked[i].second;
    m_bodyOrderDirty = false;
}

void PhysicsWorld::Impl::WriteBackPoses() {
    if (m_bodyOrderDirty) SortBodies();
    for (Rigidbody2D* rb : m_bodies) {
        b2Body* body = rb->native();
        // The solver does not move static or disabled bodies, so their transforms are left as they
        // are.
        if (body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
        const b2Transform& xf = body->GetTransform();
        rb->transform().SetPoseFromPhysics(FromB2(xf.p), xf.q.GetAngle() * kRadToDeg);
    }
}

void PhysicsWorld::Impl::Record(b2Contact* contact, bool begin) {
    // While muted, begins and ends alike are dropped, so the touching counts do not see them.
    if (m_muted > 0) return;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return;
    // One sensor fixture is enough to make the contact a trigger contact.
    m_events.push_back(
        {Ref<Collider2D>(a), Ref<Collider2D>(b), begin, fa->IsSensor() || fb->IsSensor()});
}

// Two colliders can share several Box2D contacts, for example one per edge of a chain. Moving from
// one edge to the next may count 1, 2, 1, which queues nothing; only steps between 0 and 1 put the
// key in m_changed.
void PhysicsWorld::Impl::ApplyEvents() {
    for (Event& e : m_events) {
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        if (!a || !b) continue;
        PairKey key = KeyOf(*a, *b);
        auto it = m_pairs.find(key);
        if (e.begin) {
            if (it == m_pairs.end())
                it = m_pairs.emplace(key, Pair{e.a, e.b, 0, e.trigger, false}).first;
            if (it->second.touching++ == 0) m_changed.push_back(key);
        } else if (it != m_pairs.end() && it->second.touching > 0) {
            if (--it->second.touching == 0) m_changed.push_back(key);
        }
    }
    m_events.clear();
}

void PhysicsWorld::Impl::Dispatch() {
    // A contact that begins and ends within one step is back at zero here with `entered` still
    // false, so its pair is erased below without Enter or Exit. One that ends and begins again
    // keeps `entered` and gets Stay only.
    ApplyEvents();
    // Stay first, for pairs that were touching before this step and still are; a pair that has
    // just ended gets only its Exit below.
    std::vector<PairKey> staying;
    for (auto& [key, pair] : m_pairs)
        if (pair.entered && pair.touching > 0) staying.push_back(key);
    for (const PairKey& key : staying) {
        // A callback for an earlier pair may have ended this one, so its state is checked again.
        auto it = m_pairs.find(key);
        if (it != m_pairs.end() && it->second.entered && it->second.touching > 0)
            DeliverPair(it->second, Notice::Stay);
    }
    std::vector<PairKey> changed;
    changed.swap(m_changed);
    for (const PairKey& key : changed) {
        auto it = m_pairs.find(key);
        // A key can be queued twice in one step, and its pair may already have been erased by the
        // first pass or by EndPairsOf.
        if (it == m_pairs.end()) continue;
        Pair& pair = it->second;
        if (pair.touching > 0 && !pair.entered) {
            // Set before the callbacks run, so that a collider disabled inside its own Enter still
            // gets the matching Exit from EndPairsOf.
            pair.entered = true;
            Pair copy = pair;  // the map may change under the callbacks
            DeliverPair(copy, Notice::Enter);
        } else if (pair.touching == 0) {
            Pair gone = pair;
            // Erased before Exit is delivered, so EndPairsOf cannot find the pair from inside the
            // callback and send a second Exit.
            m_pairs.erase(it);
            if (gone.entered) DeliverPair(gone, Notice::Exit);
        }
    }
}

// Takes the collider's pairs out of the map first and delivers their Exits afterwards, because
// those callbacks may change the map or come back here. Pairs that never got their Enter end
// silently.
void PhysicsWorld::Impl::EndPairsOf(Collider2D& collider) {
    const uint64_t id = collider.GetInstanceID();
    std::vector<Pair> ended;
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        if (it->first.first == id || it->first.second == id) {
            ended.push_back(it->second);
            it = m_pairs.erase(it);
        } else {
            ++it;
        }
    }
    // Contacts recorded in this step but not yet applied are void as well.
    std::erase_if(m_events,
                  [&](const Event& e) { return e.a.get() == &collider || e.b.get() == &collider; });
    for (const Pair& pair : ended)
        if (pair.entered) DeliverPair(pair, Notice::Exit);
}

void PhysicsWorld::Impl::DeliverPair(const Pair& pair, Notice notice) {
    Collider2D* a = pair.a.get();
    Collider2D* b = pair.b.get();
    if (a) DeliverSide(*a, b, pair.trigger, notice);
    if (b) DeliverSide(*b, a, pair.trigger, notice);
}

void PhysicsWorld::Impl::DeliverSide(Collider2D& self, Collider2D* other, bool trigger,
                                     Notice notice) {
    // Trigger handlers take the other collider by reference, so there is nothing to pass once it
    // is gone. Collision handlers get a Collision2D, whose collider may be null.
    if (trigger && !other) return;
    static constexpr const char* kCollision[] = {"OnCollisionEnter2D", "OnCollisionStay2D",
                                                 "OnCollisionExit2D"};
    static constexpr const char* kTrigger[] = {"OnTriggerEnter2D", "OnTriggerStay2D",
                                               "OnTriggerExit2D"};
    // Indexes the name tables above, so their order must match the values of Notice.
    const int n = static_cast<int>(notice);
    std::optional<Collision2D> collision;
    if (!trigger) collision.emplace(other, self);
    Ref<GameObject> targets[2] = {&self.gameObject(), nullptr};
    // A collider on a child object also notifies the object that carries its body; when both are
    // the same object it is notified once.
    if (Rigidbody2D* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
        targets[1] = &rb->gameObject();
    for (const Ref<GameObject>& target : targets) {
        GameObject* object = target.get();
        if (!object) continue;
        auto& components = object->components();
        // The size is read again on each pass, since a handler may add components to the object.
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            // Exits reach every living component, so what Enter and Stay set is always undone.
            if (!c->IsAlive() || (notice != Notice::Exit && !c->isActiveAndEnabled())) continue;
            if (trigger) {
                // An earlier handler may have destroyed the other collider, which ends the
                // delivery for this side.
                if (!Exists(other)) return;
                Contain(c, kTrigger[n], [&] {
                    switch (notice) {
                        case Notice::Enter:
                            c->OnTriggerEnter2D(*other);
                            break;
                        case Notice::Stay:
                            c->OnTriggerStay2D(*other);
                            break;
                        case Notice::Exit:
                            c->OnTriggerExit2D(*other);
                            break;
                    }
                });
            } else {
                Contain(c, kCollision[n], [&] {
                    switch (notice) {
                        case Notice::Enter:
                            c->OnCollisionEnter2D(*collision);
                            break;
                        case Notice::Stay:
                            c->OnCollisionStay2D(*collision);
                            break;
                        case Notice::Exit:
                            c->OnCollisionExit2D(*collision);
                            break;
                    }
                });
            }
        }
    }
}

// ---- PhysicsWorld ----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : m_engine(engine), m_impl(std::make_unique<Impl>()) {}

// Defined here because destroying the unique_ptr needs the complete Impl type.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() {
    return Engine::Current().Module<PhysicsWorld>();
}

Vector2 PhysicsWorld::gravity() const {
    return FromB2(m_impl->world.GetGravity());
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
    m_impl->world.SetGravity(ToB2(gravity));
}

b2World& PhysicsWorld::native() {
    return m_impl->world;
}

void PhysicsWorld::OnFixedStep() {
    Step(m_engine.time().fixedDeltaTime);
}

// Pending joints are built first so that they act in this step. Poses are written back before
// dispatch, so handlers see transforms that match the step just taken. A zero or negative time
// does nothing and is not counted.
void PhysicsWorld::Step(float seconds) {
    if (seconds <= 0.0f) return;
    m_impl->BuildPendingJoints();
    m_impl->world.Step(seconds, velocityIterations, positionIterations);
    ++m_stepCount;
    m_impl->WriteBackPoses();
    m_impl->Dispatch();
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance,
                                   uint32_t layerMask) const {
    struct Closest final : b2RayCastCallback {
        uint32_t mask;
        bool hitTriggers;
        RaycastHit2D hit;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2D* collider = ColliderOf(fixture);
            // Returning -1 tells Box2D to ignore this fixture and go on with the ray unclipped.
            if (!collider || (fixture->IsSensor() && !hitTriggers)) return -1.0f;
            int layer = collider->layer();
            // The range test comes first because a shift by a negative amount or by more than 31
            // is undefined.
            if (layer < 0 || layer > 31 || !(mask & (1u << static_cast<unsigned>(layer))))
                return -1.0f;
            hit.collider = collider;
            hit.point = FromB2(point);
            hit.normal = FromB2(normal);
            hit.fraction = fraction;
            // Box2D clips the ray to the returned fraction, so a later report is no farther away
            // and the last one stored is the closest.
            return fraction;  // keep looking for anything closer
        }
    };
    RaycastHit2D none;
    // Normalizing makes the length of `direction` irrelevant. From (0, 4) along (0, -5) for 10
    // metres the ray ends at (0, -6); ground at y = 0 is hit at fraction 0.4, which is 4 metres.
    Vector2 dir = direction.normalized();
    if (distance <= 0.0f || dir.sqrMagnitude() == 0.0f) return none;
    Closest callback;
    callback.mask = layerMask;
    callback.hitTriggers = queriesHitTriggers;
    Vector2 end = origin + dir * distance;
    m_impl->world.RayCast(&callback, ToB2(origin), ToB2(end));
    if (callback.hit.collider) callback.hit.distance = callback.hit.fraction * distance;
    return callback.hit;
}

}  // namespace platform
