/*
 * Stages the fight between a shark and a diver in a scene written as text, and checks biting,
 * steering, damage and the order of events at the shark's death. The shark fixture loads the scene
 * and moves the diver to set distances; SharkAI decides when to bite, and RayCastFromCamera keeps
 * the health of both sides. Most tests call Idle and Sharkhealt directly, in place of the attack
 * clip's end and a bolt's hit. Because the shark stays at the origin with its agent off, a
 * distance is simply the diver's x.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "creatures/CreaturesTypes.h"
#include "creatures/shark/SharkAI.h"
#include "creatures/shark/SharkPosition.h"
#include "effects/EffectsTypes.h"
#include "platform/anim/Animator.h"
#include "platform/nav/AICharacterControl.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/support/SceneText.h"
#include "world/WorldTypes.h"
#include "world/crossbow/RayCastFromCamera.h"

namespace sp::test {
namespace {

// Runs `then` at the moment its object is switched off: a look at everything else right then.
class Witness : public Component {
public:
    static constexpr std::string_view kTypeName = "Witness";
    // Witness has no fields to set from scene text; tests give it its callback in code.
    static void describe(TypeBuilder<Witness>&) {}
    std::function<void()> then;
    void onDisable() override {
        // Calling an empty std::function throws, so a Witness without a callback stays silent.
        if (then) then();
    }
};

// The fight with the shark held still at the origin (its agent off), so the tests place the
// character at exact distances; the route's points lie round it.
const char* const kLagoon = R"(scene: Lagoon
objects:
  - name: GameManager
    components:
      - type: GameManager
        fields:
          LevelFailPanel: Canvas/LevelFailPanel
          LevelCompletePanel: Canvas/LevelCompletePanel
          controlsPanel: Canvas/controlsPanel
  - name: DialogueManager
    components:
      - type: DialogueManager
        fields: {Dialogue: {object: Canvas/Strip/Line, type: Text}, DialoguePanel: Canvas/Strip}
  - name: Canvas
    components: [{type: Canvas}, {type: RectTransform}]
    children:
      - {name: LevelFailPanel, active: false}
      - {name: LevelCompletePanel, active: false}
      - {name: controlsPanel}
      - {name: Blood, active: false, components: [{type: RectTransform}, {type: Image}]}
      - name: FightPanel
        children:
          - {name: SharkBar, components: [{type: RectTransform}, {type: Slider, fields: {value: 1}}]}
          - {name: PlayerBar, components: [{type: RectTransform}, {type: Slider, fields: {value: 1}}]}
      - name: Strip
        components: [{type: Animator}]
        children:
          - {name: Line, components: [{type: RectTransform}, {type: Text}]}
  - name: AimCamera
    components:
      - type: RayCastFromCamera
        fields:
          SharkHealth: {object: Canvas/FightPanel/SharkBar, type: Slider}
          PlayerHealth: {object: Canvas/FightPanel/PlayerBar, type: Slider}
          Shark: Shark
          SharkKillPanel: Canvas/FightPanel
  - name: Diver
    position: [0, 0, -20]
    components: [{type: Animator}]
  - name: Route
    children:
      - {name: Home, active: false, position: [0, 0, 10]}
      - {name: P1, active: false, position: [10, 0, 0]}
      - {name: P2, active: false, position: [-10, 0, 0]}
  - name: Shark
    tag: Shark
    components:
      - {type: Animator}
      - {type: CapsuleCollider, fields: {radius: 0.5, height: 3, direction: 2}}
      - {type: BoxCollider, enabled: false, fields: {size: [1, 1, 3]}}
      - {type: Rigidbody, fields: {isKinematic: true, useGravity: false}}
      - {type: NavMeshAgent, enabled: false, fields: {speed: 3, stoppingDistance: 0.5}}
      - {type: AICharacterControl}
      - type: SharkAI
        fields:
          Target: [Route/Home, Route/P1, Route/P2]
          Player: Diver
          nextAttackTimer: 3
          BloodImage: {object: Canvas/Blood, type: Image}
)";

class Shark : public SceneText {
protected:
    // Scene text names components by type, so the types have to be registered before open() loads
    // it.
    Shark() {
        registerEffectsTypes();
        registerWorldTypes();
        registerCreaturesTypes();
        registry().add<Witness>();
    }
    // The extra text continues the scene's list of objects, so it must keep the same indentation.
    // One frame then runs so the components have started before a test acts.
    void open(const std::string& more = "") {
        load(kLagoon + more);
        frames(1);
    }
    SharkAI& shark() { return *get<SharkAI>("Shark"); }
    RayCastFromCamera& fight() { return *get<RayCastFromCamera>("AimCamera"); }
    bool biting() { return get<Animator>("Shark")->getBool("Attack"); }
    SceneObject* steeredTo() { return get<AICharacterControl>("Shark")->target.get(); }
    void diverAt(float distance) { moveTo("Diver", {distance, 0, 0}); }
    // One whole bite: the diver comes in, the attack plays out, the diver swims clear.
    void bite() {
        // Coming inside 6 starts the bite, Idle ends it, and going beyond 6 arms the shark for the
        // next. Without the last step a following bite() would do nothing.
        diverAt(5);
        shark().Idle();
        diverAt(7);
    }
};

TEST_F(Shark, AttacksBelowSixMetresAndEndsTheBiteWithTheRetreat) {
    open();
    diverAt(6.5f);
    EXPECT_FALSE(biting());
    diverAt(5.9f);
    EXPECT_TRUE(biting());
    EXPECT_TRUE(at("Canvas/Blood")->activeSelf());
    EXPECT_TRUE(get<Animator>("Diver")->isInState("TakeHit"));
    EXPECT_FLOAT_EQ(shark().SharkDistance, 5.9f);

    // Sets values that differ from what the retreat restores, so the checks below prove that Idle
    // resets the speed to 2 and the animation to 1.
    get<NavMeshAgent>("Shark")->speed = 5;
    get<Animator>("Shark")->setSpeed(1.6f);
    shark().Idle();
    EXPECT_FALSE(biting());
    // Attack outlasts the bite itself: it stays set until the diver has been far enough away, and
    // so blocks a second bite.
    EXPECT_TRUE(shark().Attack);
    EXPECT_EQ(steeredTo(), at("Route/Home"));
    // The route's points start out inactive, and the one being steered to is switched on.
    EXPECT_TRUE(at("Route/Home")->activeSelf());
    EXPECT_FLOAT_EQ(get<NavMeshAgent>("Shark")->stoppingDistance, 1);
    EXPECT_FLOAT_EQ(get<NavMeshAgent>("Shark")->speed, 2);
    EXPECT_FLOAT_EQ(get<Animator>("Shark")->speed(), 1);
    EXPECT_NEAR(fight().playerhealth, 0.8f, 1e-6);
    EXPECT_NEAR(get<Slider>("Canvas/FightPanel/PlayerBar")->value(), 0.8f, 1e-6);
}

TEST_F(Shark, NoSecondBiteUntilTheDiverHasBeenFartherThanSixMetres) {
    open();
    diverAt(5);
    shark().Idle();
    frames(30);  // still close
    EXPECT_FALSE(biting());
    // Both comparisons are strict, below 6 to bite and above 6 to re-arm, so 6 itself leaves
    // everything as it was.
    diverAt(6);  // exactly 6: neither a bite nor re-armed
    EXPECT_TRUE(shark().Attack);
    diverAt(5);
    EXPECT_FALSE(biting());
    diverAt(6.01f);
    EXPECT_FALSE(shark().Attack);
    diverAt(5.99f);
    EXPECT_TRUE(biting());
}

TEST_F(Shark, TheSixthBiteEndsTheGame) {
    open();
    for (int i = 1; i <= 5; ++i) bite();
    EXPECT_FALSE(at("Canvas/LevelFailPanel")->activeSelf());
    // Five bites of 0.2 do not bring a float quite from 1 to 0. A remainder of about 3e-8 is left,
    // so the diver survives the fifth and the sixth ends the game.
    EXPECT_GT(fight().playerhealth, 0);
    bite();
    EXPECT_TRUE(at("Canvas/LevelFailPanel")->activeSelf());
    EXPECT_EQ(world.time().timeScale(), 0);
}

TEST_F(Shark, TheAttackAnimationEndsTheBiteByItself) {
    // The real shark's body: its attack clip hands back to SharkAI when it has played out.
    open(R"(
  - name: RealShark
    tag: Shark
    position: [40, 0, 0]
    components:
      - {type: CharacterBody, fields: {kind: shark}}
      - {type: SharkAI, fields: {Target: [Route/Home], Player: Diver}}
)");
    // Only the second shark should act here, so the held one's AI is switched off. The diver at 44
    // is then 4 from the shark at 40, within biting range.
    get<SharkAI>("Shark")->setEnabled(false);
    moveTo("Diver", {44, 0, 0});
    seconds(3);
    // Nobody calls Idle in this test, so the lost 0.2 and the ended bite come from the clip
    // playing out.
    EXPECT_TRUE(get<SharkAI>("RealShark")->Attack);
    EXPECT_NEAR(fight().playerhealth, 0.8f, 1e-6);
    seconds(3);  // the diver stays close: that was the only bite
    EXPECT_NEAR(fight().playerhealth, 0.8f, 1e-6);
}

TEST_F(Shark, WaypointsSteerOnlyTheShark) {
    open(R"(
  - name: Gates
    children:
      - name: ToP1
        position: [0, 0, 30]
        components:
          - {type: BoxCollider, fields: {isTrigger: true, size: [3, 3, 3]}}
          - {type: SharkPosition, fields: {sharkAi: {object: Shark, type: SharkAI}, target: 1, AnimSpeed: 1.5, MoveSpeed: 4}}
      - name: ToP2
        position: [0, 0, 60]
        components:
          - {type: BoxCollider, fields: {isTrigger: true, size: [3, 3, 3]}}
          - {type: SharkPosition, fields: {sharkAi: {object: Shark, type: SharkAI}, target: 2, AnimSpeed: 2, MoveSpeed: 6, PlayerAttack: true}}
  - name: Swimmer
    position: [0, 0, -40]
    components:
      - {type: BoxCollider, fields: {size: [1, 1, 1]}}
      - {type: Rigidbody, fields: {isKinematic: true, useGravity: false}}
)");
    NavMeshAgent& agent = *get<NavMeshAgent>("Shark");
    // Another body passes through the first gate before the shark does. The gate has to stay on,
    // since it switches itself off once used and the shark still needs it.
    moveTo("Swimmer", {0, 0, 30});
    EXPECT_TRUE(at("Gates/ToP1")->activeSelf());
    EXPECT_EQ(steeredTo(), nullptr);

    // The last three numbers are what the gate should leave on the shark. The stopping distance is
    // 0.5 at ToP1, the same as in the scene, and 4 at ToP2, whose PlayerAttack is set.
    struct Case {
        const char* gate;
        float z;
        const char* next;
        float speed, animSpeed, stopping;
    };
    for (Case c : {Case{"Gates/ToP1", 30, "Route/P1", 4, 1.5f, 0.5f},
                   Case{"Gates/ToP2", 60, "Route/P2", 6, 2, 4}}) {
        SCOPED_TRACE(c.gate);
        // The gates' targets are indices into the shark's Target list, where 0 is Home, so 1 leads
        // to P1 and 2 to P2.
        moveTo("Shark", {0, 0, c.z});
        EXPECT_EQ(steeredTo(), at(c.next));
        EXPECT_TRUE(at(c.next)->activeSelf());
        EXPECT_FALSE(at(c.gate)->activeSelf());
        EXPECT_FLOAT_EQ(agent.speed, c.speed);
        EXPECT_FLOAT_EQ(get<Animator>("Shark")->speed(), c.animSpeed);
        EXPECT_FLOAT_EQ(agent.stoppingDistance, c.stopping);
    }
}

TEST_F(Shark, ARoutePointOutsideTheListIsReportedAndChangesNothing) {
    open();
    // Steers to a valid point first, so that a bad index which cleared or changed the target would
    // show. With three points the valid indices are 0 to 2.
    shark().ChangeSharktarget(1);
    for (int bad : {5, -1}) {
        shark().ChangeSharktarget(bad);
        EXPECT_EQ(steeredTo(), at("Route/P1"));
    }
    EXPECT_TRUE(errorLogged("no route point 5 among 3"));
}

TEST_F(Shark, TimerWaitsAtHomeThenSendsTheSharkAtTheDiver) {
    open();
    shark().startRoutine("Timer");
    EXPECT_EQ(steeredTo(), at("Route/Home"));
    // The scene sets nextAttackTimer to 3, so the checks fall at 2.9 s and 3.1 s.
    seconds(2.9f);
    EXPECT_EQ(steeredTo(), at("Route/Home"));
    seconds(0.2f);
    EXPECT_EQ(steeredTo(), at("Diver"));
}

TEST_F(Shark, DiesOnTheFifthHitAndStandsEverythingDown) {
    open();
    for (int i = 0; i < 4; ++i) fight().Sharkhealt();
    EXPECT_TRUE(shark().enabled());
    EXPECT_TRUE(at("Canvas/FightPanel")->activeSelf());

    fight().Sharkhealt();
    EXPECT_TRUE(get<Animator>("Shark")->isInState("Death"));
    // The upright fight's capsule gives way to the box collider, which was off in the scene until
    // now.
    EXPECT_FALSE(get<CapsuleCollider>("Shark")->enabled());
    EXPECT_TRUE(get<BoxCollider>("Shark")->enabled());
    EXPECT_FALSE(shark().enabled());
    EXPECT_FALSE(get<AICharacterControl>("Shark")->enabled());
    EXPECT_FALSE(get<NavMeshAgent>("Shark")->enabled());
    EXPECT_TRUE(get<Rigidbody>("Shark")->useGravity());
    EXPECT_FALSE(at("Canvas/FightPanel")->activeSelf());
    EXPECT_FALSE(at("Canvas/controlsPanel")->activeSelf());
    // The health after five hits of 0.2, as it is logged: a tiny float remainder, not 0. The shark
    // has to count as dead all the same, so the test for death cannot be a comparison with exactly
    // 0.
    EXPECT_TRUE(log().contains("2.9802322e-08"));

    diverAt(2);  // a dead shark bites no more
    EXPECT_FALSE(biting());
    // Completion follows six seconds after the death, so the panel is looked for at 5.9 s and 6.1
    // s.
    seconds(5.9f);
    EXPECT_FALSE(at("Canvas/LevelCompletePanel")->activeSelf());
    seconds(0.2f);
    EXPECT_TRUE(at("Canvas/LevelCompletePanel")->activeSelf());
    EXPECT_EQ(get<Text>("Canvas/Strip/Line")->text,
              "Scarlet You Killed the Shark Now The Entrance Of Cave is Clear");
}

TEST_F(Shark, TheDeathStandsTheSharkDownThenCompletesThenHidesTheFightThenSpeaks) {
    open();
    auto said = [&] { return get<Text>("Canvas/Strip/Line")->text; };
    // A copy of the shark's whole state at one moment, taken by value because the scene moves on
    // before the test compares it.
    struct Seen {
        bool dying, capsule, ai, control, agent, gravity, box, fightPanel;
        std::string line;
    };
    std::vector<std::pair<std::string, Seen>> seen;
    auto look = [&](std::string when) {
        seen.push_back(
            {when,
             {get<Animator>("Shark")->isInState("Death"), get<CapsuleCollider>("Shark")->enabled(),
              shark().enabled(), get<AICharacterControl>("Shark")->enabled(),
              get<NavMeshAgent>("Shark")->enabled(), get<Rigidbody>("Shark")->useGravity(),
              get<BoxCollider>("Shark")->enabled(), at("Canvas/FightPanel")->activeSelf(),
              said()}});
    };
    // The level's completion is what hides the controls; the fight panel goes by itself.
    at("Canvas/controlsPanel")->addComponent<Witness>()->then = [&] { look("completion"); };
    // Both witnesses append to the same list, so the order of its entries is the order in which
    // the panels were hidden.
    at("Canvas/FightPanel")->addComponent<Witness>()->then = [&] { look("fight panel"); };

    for (int i = 0; i < 5; ++i) fight().Sharkhealt();
    // Asserted, not just expected, because the next lines index both entries.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "completion");
    EXPECT_EQ(seen[1].first, "fight panel");
    for (const auto& [when, s] : seen) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(s.dying);
        EXPECT_FALSE(s.capsule);
        EXPECT_FALSE(s.ai);
        EXPECT_FALSE(s.control);
        EXPECT_FALSE(s.agent);
        EXPECT_TRUE(s.gravity);
        EXPECT_TRUE(s.box);
        EXPECT_EQ(s.line, "") << "the line comes last";
    }
    // Completion came first, so the fight panel was still showing when it happened.
    EXPECT_TRUE(seen[0].second.fightPanel);
    // The line appears letter by letter, so the full text can be compared only after some time.
    seconds(3);  // typed out
    EXPECT_EQ(said(), "Scarlet You Killed the Shark Now The Entrance Of Cave is Clear");
}

TEST_F(Shark, ABoltReachingTheDeadSharkNeitherHurtsItNorKillsItAgain) {
    open();
    for (int i = 0; i < 5; ++i) fight().Sharkhealt();
    const float dead = fight().sharkhealth;
    seconds(3);
    // Empties the line so that a second death would show by writing it again.
    get<Text>("Canvas/Strip/Line")->text.clear();
    fight().Sharkhealt();
    frames(3);
    EXPECT_EQ(fight().sharkhealth, dead);
    EXPECT_EQ(get<Slider>("Canvas/FightPanel/SharkBar")->value(), dead);
    EXPECT_EQ(get<Text>("Canvas/Strip/Line")->text, "") << "the death's line is not said again";
    // This is what the log would hold if the extra hit were taken off: 2.98e-8 - 0.2.
    EXPECT_FALSE(log().contains("-0.19999997"));
    // One completion, six seconds after the death.
    seconds(3);
    EXPECT_TRUE(at("Canvas/LevelCompletePanel")->activeSelf());
}

}  // namespace
}  // namespace sp::test
