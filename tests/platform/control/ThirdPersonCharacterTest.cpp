#include "tests/platform/control/ControlFixture.h"

namespace sp::test {
namespace {

using Character = ControlWorld;

TEST_F(Character, WalksAndRunsTheWayTheViewFacesAndStopsDead) {
    floor();
    ThirdPersonCharacter* c = walker({0, 0, 0});
    c->view = view(90);  // looking along +X
    run(0.5f);
    const glm::vec3 start = at();
    EXPECT_NEAR(start.y, 0, 0.03f);

    motion.setSteer({0, 1});
    run(1);
    // Forward is the view's forward, at walking pace.
    EXPECT_NEAR(at().x - start.x, c->walkSpeed, 0.2f);
    EXPECT_NEAR(at().z, start.z, 0.05f);
    EXPECT_TRUE(c->moving());
    EXPECT_TRUE(animator->getBool("Walk"));
    EXPECT_FALSE(animator->getBool("Run"));

    const glm::vec3 walked = at();
    motion.setSteer({-1, 0}, true);  // left of +X is +Z, running
    run(1);
    EXPECT_NEAR(at().z - walked.z, c->runSpeed, 0.3f);
    EXPECT_TRUE(animator->getBool("Run"));
    EXPECT_TRUE(animator->getBool("Walk"));

    motion.setSteer({0, 0});
    run(2.0f / 60);
    const glm::vec3 stopped = at();
    run(1);
    EXPECT_LT(glm::distance(at(), stopped), 0.01f);
    EXPECT_FALSE(animator->getBool("Walk"));
    EXPECT_FALSE(animator->getBool("Run"));
}

TEST_F(Character, TurnsSmoothlyTowardWhereItWalks) {
    floor();
    ThirdPersonCharacter* c = walker({0, 0, 0});
    c->view = view(0);
    c->turnSpeed = 360;
    run(0.2f);
    motion.setSteer({0, -1});  // straight back: half a turn
    world.step(kFrame);
    world.step(kFrame);
    const float turned = quatAngle(player->transform().rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_GT(turned, 0.5f);
    EXPECT_LE(turned, 2 * 360 * kFrame + 0.5f);
    run(1);
    EXPECT_LT(quatAngle(player->transform().rotation(), lookRotation({0, 0, -1})), 1.0f);
}

// Ground of each steepness, walked up for three seconds from its foot, then left alone.
struct SlopeCase {
    float degrees;
    bool climbs;
};
class Slopes : public ControlWorld, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(Slopes, WalksUpWhatItCanStandOnStandsStillOnItAndNeverClimbsSteeperGround) {
    const SlopeCase s = GetParam();
    floor();
    // A long plank pitched up toward +Z, its lower edge buried in the floor at z = 2.
    const float length = 20;
    const float rad = glm::radians(s.degrees);
    const glm::vec3 centre(0, std::sin(rad) * length * 0.5f - 0.25f,
                           2 + std::cos(rad) * length * 0.5f);
    block("Ramp", centre, {6, 0.5f, length}, -s.degrees);
    ThirdPersonCharacter* c = walker({0, 0, 0});
    c->view = view(0);
    run(0.3f);
    motion.setSteer({0, 1});
    run(3);
    motion.setSteer({0, 0});
    run(0.1f);
    const glm::vec3 reached = at();
    if (s.climbs) {
        EXPECT_GT(reached.y, 1.0f) << s.degrees << " degrees";
        EXPECT_TRUE(c->grounded());
        run(2);  // left on the slope, it stays put
        EXPECT_LT(glm::distance(at(), reached), 0.02f) << s.degrees << " degrees";
    } else {
        EXPECT_LT(reached.y, 0.45f) << s.degrees << " degrees";
    }
}

INSTANTIATE_TEST_SUITE_P(Steepness, Slopes,
                         ::testing::Values(SlopeCase{10, true}, SlopeCase{30, true},
                                           SlopeCase{40, true}, SlopeCase{55, false},
                                           SlopeCase{75, false}));

// A box of each height across the way; the character walks at it for two seconds.
struct StepCase {
    float height;
    bool walksUp;
};
class Steps : public ControlWorld, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Steps, WalksUpSmallStepsAndIsStoppedByWalls) {
    const StepCase s = GetParam();
    floor();
    block("Step", {0, s.height * 0.5f, 8}, {6, s.height, 12});
    ThirdPersonCharacter* c = walker({0, 0, 0});
    c->view = view(0);
    run(0.3f);
    motion.setSteer({0, 1});
    run(2.5f);
    if (s.walksUp) {
        EXPECT_NEAR(at().y, s.height, 0.05f) << s.height << " m";
        EXPECT_GT(at().z, 2.5f);
    } else {
        // Held at the foot of the wall, feet on the floor, however long it pushes.
        EXPECT_NEAR(at().y, 0, 0.05f) << s.height << " m";
        EXPECT_LT(at().z, 2.0f - 0.25f);
        run(2);
        EXPECT_NEAR(at().y, 0, 0.05f) << s.height << " m";
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, Steps,
                         ::testing::Values(StepCase{0.15f, true}, StepCase{0.3f, true},
                                           StepCase{0.5f, false}, StepCase{3.0f, false}));

TEST_F(Character, WalksDownStepsWithoutLeavingTheGround) {
    floor();
    block("Stairs1", {0, 0.45f, 3}, {6, 0.9f, 6});
    block("Stairs2", {0, 0.3f, 7}, {6, 0.6f, 2});
    block("Stairs3", {0, 0.15f, 9}, {6, 0.3f, 2});
    ThirdPersonCharacter* c = walker({0, 0.9f, 2});
    c->view = view(0);
    run(0.3f);
    motion.setSteer({0, 1});
    bool airborne = false;
    for (int i = 0; i < 300; ++i) {
        world.step(kFrame);
        if (at().z > 12) break;
        airborne = airborne || !c->grounded();
    }
    EXPECT_FALSE(airborne);
    EXPECT_GT(at().z, 11);
    EXPECT_NEAR(at().y, 0, 0.05f);
}

TEST_F(Character, LetsGoWhileTheBodyIsKinematicAndTakesOverAgainAfter) {
    floor();
    ThirdPersonCharacter* c = walker({0, 0, 0});
    c->view = view(0);
    auto* body = player->getComponent<Rigidbody>();
    run(0.3f);
    motion.setSteer({0, 1});
    run(0.5f);
    ASSERT_TRUE(animator->getBool("Walk"));

    // A ride takes the player: kinematic, put on a seat by code.
    body->setKinematic(true);
    player->transform().setPosition({10, 3, 10});
    run(1);
    EXPECT_FALSE(c->inControl());
    EXPECT_LT(glm::distance(at(), glm::vec3(10, 3, 10)), 1e-4f);
    EXPECT_FALSE(animator->getBool("Walk"));
    // While it does not steer, the game's own animation calls stand.
    animator->setBool("Run", true);
    run(0.5f);
    EXPECT_TRUE(animator->getBool("Run"));

    // Given back on the ground, it walks again from where it was put.
    player->transform().setPosition({10, 0, 10});
    body->setKinematic(false);
    run(1);
    EXPECT_TRUE(c->inControl());
    EXPECT_GT(at().z, 11.5f);
    EXPECT_NEAR(at().x, 10, 0.05f);
}

TEST_F(Character, SwitchedOffItStandsStillAndLeavesTheAnimatorAlone) {
    floor();
    ThirdPersonCharacter* c = walker({0, 0, 0});
    c->view = view(0);
    run(0.3f);
    motion.setSteer({0, 1});
    run(0.3f);
    ASSERT_TRUE(callOp(*c, "SetControl", Arg::ofBool(false)));
    run(0.1f);
    const glm::vec3 held = at();
    animator->setBool("Walk", true);  // an event list making the figure walk on the spot
    run(1);
    EXPECT_LT(glm::distance(at(), held), 0.01f);
    EXPECT_TRUE(animator->getBool("Walk"));
    ASSERT_TRUE(callOp(*c, "SetControl", Arg::ofBool(true)));
    run(0.5f);
    EXPECT_GT(at().z, held.z + 0.8f);
}

TEST_F(Character, FallsOffALedgeAndLandsStanding) {
    floor();
    block("Ledge", {0, 1, 0}, {4, 2, 4});
    ThirdPersonCharacter* c = walker({0, 2, 0});
    c->view = view(0);
    run(0.3f);
    motion.setSteer({0, 1});
    run(1.5f);
    motion.setSteer({0, 0});
    run(1);
    EXPECT_NEAR(at().y, 0, 0.05f);
    EXPECT_TRUE(c->grounded());
}

}  // namespace
}  // namespace sp::test
