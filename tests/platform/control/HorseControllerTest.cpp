/*
 * Sets up a horse with a mounted seat in the fixture's world, runs it for fixed spells of time and
 * compares where it ends up. Steering arrives through the shared motion input while galloping
 * hangs on the animator's Run flag, so the tests set the two independently. The last test passes
 * control from the walking character to the seat and back, checking that each thing switched off
 * by mounting is restored by dismounting.
 */
#include "platform/anim/AnimatorController.h"
#include "platform/character/CharacterTypes.h"
#include "platform/control/HorseController.h"
#include "platform/control/Seat.h"
#include "platform/core/Assets.h"
#include "tests/platform/control/ControlFixture.h"

namespace sp::test {

namespace {

// A horse on the park's controller, its body a capsule 2.2 m tall, looked at from behind
// (forward is +Z), with the player standing beside it ready to get on.
class Horse : public ControlWorld {
protected:
    Horse() {
        registerCharacterTypes();
        floor();
        SceneObject* o = world.createObject("Horse");
        auto* body = o->addComponent<Rigidbody>();
        body->setMass(400);
        body->setConstraints(kFreezeRotation);
        auto* cap = o->addComponent<CapsuleCollider>();
        cap->setRadius(0.6f);
        cap->setHeight(2.2f);
        // Centred at half its height, the capsule has its bottom at the object's origin, so a
        // horse at y = 0 stands exactly on the floor.
        cap->setCenter({0, 1.1f, 0});
        horseAnimator = o->addComponent<Animator>();
        std::string error;
        horseAnimator->setController(assets().load<AnimatorController>("horse", error));
        controller = o->addComponent<HorseController>();
        controller->view = view(0);
        // Being a child of the horse, the saddle is carried along and turned with it; the 1.6 m is
        // measured from the horse's feet.
        SceneObject* saddle = world.createObject("Saddle", o);
        saddle->transform().setLocalPosition({0, 1.6f, 0});
        seat = saddle->addComponent<Seat>();
        horse = o;
    }
    glm::vec3 horseAt() const { return horse->transform().position(); }
    void gallop(bool on) { horseAnimator->setBool("Run", on); }

    SceneObject* horse;
    Animator* horseAnimator;
    HorseController* controller;
    Seat* seat;
};

TEST_F(Horse, WalksUnderTheStickAndGallopsWhileItsRunIsSetStraightOnWithoutIt) {
    run(0.5f);
    const glm::vec3 start = horseAt();
    motion.setSteer({0, 1}, true);  // the walking run switch is not the horse's
    run(1);
    // The run lasts one second, so the metres covered can be compared directly with a speed in
    // metres per second.
    EXPECT_NEAR(horseAt().z - start.z, controller->walkSpeed, 0.25f);
    EXPECT_TRUE(horseAnimator->getBool("Walk"));

    gallop(true);
    glm::vec3 from = horseAt();
    run(1);
    EXPECT_NEAR(horseAt().z - from.z, controller->runSpeed, 0.4f);

    // Stick let go: still galloping, the way it faces.
    motion.setSteer({0, 0});
    from = horseAt();
    run(1);
    EXPECT_NEAR(horseAt().z - from.z, controller->runSpeed, 0.4f);
    EXPECT_NEAR(horseAt().x, from.x, 0.05f);

    gallop(false);
    // A short pause lets the gallop die away before the standing position is taken.
    run(0.2f);
    from = horseAt();
    run(1);
    EXPECT_LT(glm::distance(horseAt(), from), 0.01f) << "let go and not galloping, it stands";
}

TEST_F(Horse, ClearsALowFenceOnlyWhenItJumps) {
    // Both passes use the same horse, so each one puts it back at the origin and builds its own
    // fence.
    for (const bool jumps : {false, true}) {
        SCOPED_TRACE(jumps ? "jumping" : "galloping into it");
        SceneObject* fence = block("Fence", {0, 0.4f, 8}, {6, 0.8f, 0.3f});
        horse->transform().setPosition({0, 0, 0});
        run(0.5f);
        gallop(true);
        // Galloping at 9 m/s, taking off about 2.7 m short of the fence.
        for (int i = 0; i < 120; ++i) {
            // The capsule reaches 0.6 m ahead of the horse and the fence's near face is at 7.85,
            // so take-off at z = 4.4 to 4.55 leaves 2.7 to 2.85 m. The state check keeps the jump
            // from being restarted on each frame while it plays.
            if (jumps && horseAt().z > 4.4f && !horseAnimator->isInState("Gallop Jump"))
                horseAnimator->play("Gallop Jump");
            world.step(kFrame);
        }
        if (jumps)
            EXPECT_GT(horseAt().z, 12);
        else
            EXPECT_LT(horseAt().z, 8);
        // The horse comes to rest and the fence goes at once, so the second pass inherits neither
        // speed nor a leftover obstacle.
        gallop(false);
        run(0.3f);
        world.destroyImmediate(*fence);
    }
}

TEST_F(Horse, TheRiderSitsInTheSaddleAsItMovesAndGetsEverythingBackOnGettingDown) {
    ThirdPersonCharacter* walking = walker({2, 0, 0});
    SceneObject* root = world.createObject("PlayerRoot");
    player->setParent(root);
    run(0.3f);
    seat->Mount(root);  // the park's player root: its active character gets on
    EXPECT_EQ(seat->rider(), player);
    EXPECT_FALSE(walking->enabled());
    EXPECT_TRUE(player->getComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(player->getComponent<CapsuleCollider>()->enabled());
    EXPECT_TRUE(animator->getBool("RideHorse"));

    gallop(true);
    motion.setSteer({1, 0});
    run(1);
    // Checked after a second of galloping and turning, so a rider merely placed on the saddle at
    // mounting would be left metres behind.
    EXPECT_LT(glm::distance(at(), seat->transform().position()), 1e-3f);
    EXPECT_GT(horseAt().x, 3) << "the rider's own walking does not hold the horse back";

    gallop(false);
    motion.setSteer({0, 0});
    run(0.3f);
    seat->Dismount();
    EXPECT_EQ(seat->rider(), nullptr);
    EXPECT_TRUE(walking->enabled());
    EXPECT_FALSE(player->getComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(player->getComponent<CapsuleCollider>()->enabled());
    EXPECT_FALSE(animator->getBool("RideHorse"));
    // One metre is more than the horse's 0.6 m radius, so the rider's centre is clear of its body.
    EXPECT_GT(flat(at(), horseAt()), 1.0f) << "put down beside the horse, not inside it";
    run(1.2f);  // a hop down from the saddle
    EXPECT_NEAR(at().y, 0, 0.05f);
}

}  // namespace
}  // namespace sp::test
