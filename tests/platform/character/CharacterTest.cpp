/*
 * Builds humanoid, shark and horse figures in a test world and checks their joints, controllers
 * and animation. The animation tests drive the Animator by bools or by play, step the world in
 * 0.05 s frames, then read its state or the joint transforms. Where whole poses matter, poseOf
 * takes a snapshot and difference reduces two of them to one number, so both must come from the
 * same set of joints. The fixture registers the character types before a test builds its figure.
 */
#include "platform/character/CharacterBuilder.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.h"
#include "platform/character/CharacterTypes.h"
#include "platform/core/MathUtil.h"
#include "tests/platform/anim/AnimFixture.h"

namespace sp::test {
namespace {

// Every joint's local rotation and position, to compare poses.
std::vector<std::pair<glm::quat, glm::vec3>> poseOf(SceneObject& o) {
    std::vector<std::pair<glm::quat, glm::vec3>> out;
    std::vector<SceneObject*> todo{&o};
    while (!todo.empty()) {
        SceneObject* s = todo.back();
        todo.pop_back();
        out.emplace_back(s->transform().localRotation(), s->transform().localPosition());
        // Children go on a stack, so the walk is depth first with the last child first. The order
        // repeats while the hierarchy is unchanged, which lets two poses be compared index by
        // index.
        for (std::size_t i = 0; i < s->childCount(); ++i) todo.push_back(s->child(i));
    }
    return out;
}

// The largest joint turn (degrees) between two poses, plus 100 per metre of joint travel.
float difference(const std::vector<std::pair<glm::quat, glm::vec3>>& a,
                 const std::vector<std::pair<glm::quat, glm::vec3>>& b) {
    // The maximum lets a single joint decide: a 5 degree turn and 0.1 m of travel give max(5, 10)
    // = 10. The second pose needs at least as many entries as the first.
    float d = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        d = std::max(
            {d, quatAngle(a[i].first, b[i].first), 100 * glm::distance(a[i].second, b[i].second)});
    return d;
}

class CharacterTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        registerCharacterTypes();
    }
};

TEST_F(CharacterTest, HumanoidHasItsJointsAndADressedPart) {
    int dressed = 0;
    SceneObject* h = CharacterBuilder::humanoid(world, "Player", nullptr, {},
                                                [&](SceneObject&, const PartShape&) { ++dressed; });
    for (const char* path : {"Hips", "Hips/Torso", "Hips/Torso/Head", "Hips/Torso/ArmL/ForearmL",
                             "Hips/Torso/ArmR/ForearmR", "Hips/LegL/ShinL", "Hips/LegR/ShinR"})
        EXPECT_TRUE(h->find(path)) << path;
    EXPECT_EQ(dressed, 16);  // 11 parts, the hair, two eyes and two shoes
    Animator* a = h->getComponent<Animator>();
    ASSERT_TRUE(a && a->controller);
    EXPECT_EQ(a->controller->name, "humanoid");
    EXPECT_GT(h->find("Hips")->transform().position().y, 0.5f) << "stands on its feet";
}

TEST_F(CharacterTest, EveryHumanoidActionHasAPoseOfItsOwn) {
    SceneObject* h = CharacterBuilder::humanoid(world, "Player");
    Animator* a = h->getComponent<Animator>();
    std::vector<std::string> names;
    std::vector<std::vector<std::pair<glm::quat, glm::vec3>>> poses;
    for (const auto& action : CharacterBuilder::humanoidActions()) {
        if (action == "Hold") continue;  // the upper-body layer
        // Held actions by the bool the game sets, one-shots played by name.
        const std::string param = action == "Wave" ? "Select" : action;
        // Jump, Fire and TakeHit are played by name even if the controller has a parameter so
        // called. Idle without a parameter takes neither branch below, since the figure is already
        // in it.
        const bool held =
            a->hasParameter(param) && action != "Jump" && action != "Fire" && action != "TakeHit";
        if (held)
            a->setBool(param, true);
        else if (action != "Idle")
            a->play(action);
        // 0.4 s in: blended in, one-shots mid-action, cycles mid-stride.
        world.stepFrames(8, 0.05f);
        EXPECT_TRUE(a->isInState(action)) << action;
        names.push_back(action);
        poses.push_back(poseOf(*h));
        // The pose is recorded before this reset. Clearing the bool and playing Idle keep one
        // action from carrying over into the next one's pose.
        if (held) a->setBool(param, false);
        a->play("Idle");
    }
    // Each pair is compared once. The limit of 8 asks for some joint to differ by over 8 degrees
    // or 8 cm.
    for (std::size_t i = 0; i < poses.size(); ++i)
        for (std::size_t j = i + 1; j < poses.size(); ++j)
            EXPECT_GT(difference(poses[i], poses[j]), 8) << names[i] << " looks like " << names[j];
    for (const auto& l : log().lines()) ADD_FAILURE() << l.text;

    // The upper-body layer, raised, holds both arms up in front over whatever plays below.
    a->setBool("Walk", true);
    a->setLayerWeight(1, 1);
    world.stepFrames(8, 0.05f);
    // 80 give or take 12 accepts 68 to 92 degrees from the unturned rotation. The angle gives the
    // size of the turn, not its direction.
    for (const char* arm : {"Hips/Torso/ArmL", "Hips/Torso/ArmR"})
        EXPECT_NEAR(quatAngle(h->find(arm)->transform().localRotation(), glm::quat(1, 0, 0, 0)), 80,
                    12)
            << arm;
    EXPECT_GT(quatAngle(h->find("Hips/LegL")->transform().localRotation(), glm::quat(1, 0, 0, 0)),
              1)
        << "the legs still walk";
}

TEST_F(CharacterTest, CyclesMoveAndLoopSeamlessly) {
    SceneObject* h = CharacterBuilder::humanoid(world, "Walker");
    Animator* a = h->getComponent<Animator>();
    a->setBool("Walk", true);
    world.stepFrames(20, 0.05f);  // past the blend, one stride in
    auto start = poseOf(*h);
    world.stepFrames(10, 0.05f);  // half a stride: legs swapped
    EXPECT_GT(difference(start, poseOf(*h)), 30);
    world.stepFrames(10, 0.05f);  // a whole stride: back where it was
    // A limit of 0.5 allows half a degree or 5 mm. The root is part of the pose, so a walk that
    // shifted it would fail here too.
    EXPECT_LT(difference(start, poseOf(*h)), 0.5f);
    // Walk stays set, so this also shows that Run wins over it.
    a->setBool("Run", true);
    world.stepFrames(10, 0.05f);
    EXPECT_TRUE(a->isInState("Run"));
}

// Stands in for the shark's behaviour: the attack clip ends by calling its Idle.
class SharkBrain : public Component {
public:
    static constexpr std::string_view kTypeName = "SharkBrain";
    // Registers the method under a name, so a caller needs no knowledge of the C++ type.
    static void describe(TypeBuilder<SharkBrain>& t) { t.op("Idle", &SharkBrain::Idle); }
    void Idle() {
        ++idles;
        // The test sets Attack once and only this call clears it, before the return to Swim is
        // checked.
        getComponent<Animator>()->setBool("Attack", false);
    }
    int idles = 0;
};

TEST_F(CharacterTest, SharkAttackEndsByCallingIdleOnce) {
    SceneObject* s = CharacterBuilder::shark(world, "Shark");
    SharkBrain* brain = s->addComponent<SharkBrain>();
    Animator* a = s->getComponent<Animator>();
    EXPECT_TRUE(a->isInState("Swim"));
    a->setBool("Attack", true);
    world.step(0.05f);
    EXPECT_TRUE(a->isInState("Attack"));
    world.stepFrames(40, 0.05f);
    // The 40 frames are 2 s. A count of exactly 1 rules out both a missed call and a repeated one.
    EXPECT_EQ(brain->idles, 1);
    EXPECT_TRUE(a->isInState("Swim"));

    a->play("Death");
    world.stepFrames(60, 0.05f);
    EXPECT_TRUE(a->isInState("Death")) << "death holds";
    // Three seconds on, the body is still rolled half a turn about Z, so the pose holds and not
    // just the state.
    EXPECT_NEAR(eulerFromQuat(s->find("Body")->transform().localRotation()).z, 180, 1);
}

TEST_F(CharacterTest, HorseGallopJumpReturnsToTheRun) {
    SceneObject* horse = CharacterBuilder::horse(world, "Horse");
    Animator* a = horse->getComponent<Animator>();
    a->setBool("Run", true);
    world.stepFrames(10, 0.05f);
    EXPECT_TRUE(a->isInState("Run"));
    a->play("Gallop Jump");
    world.stepFrames(10, 0.05f);
    EXPECT_GT(horse->find("Body")->transform().localPosition().y, 1.5f) << "in the air mid-jump";
    // Run has stayed true throughout, so within 1.5 s of the jump's start the horse must be
    // galloping again.
    world.stepFrames(20, 0.05f);
    EXPECT_TRUE(a->isInState("Run"));
}

}  // namespace
}  // namespace sp::test
