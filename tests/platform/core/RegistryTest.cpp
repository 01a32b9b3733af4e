/*
 * Checks how component types are described to the registry, how operations are called by name with
 * a typed argument, and how EventList fires stored calls. Director's describe() supplies the
 * fields and overloads under test, and its operations leave a trace in last, while Probe calls
 * leave lines in the journal. Tests compare those traces, so they clear the journal just before
 * the calls they measure. The later tests change or destroy things around a firing, because a list
 * must survive both.
 */
#include <gtest/gtest.h>

#include "platform/core/EventList.h"
#include "tests/support/Probe.h"

namespace sp::test {
namespace {

// Has one field for each kind the tests look up, and two operations sharing the name Play so that
// the argument has to decide between them.
class Director : public Component {
public:
    static constexpr std::string_view kTypeName = "Director";
    static void describe(TypeBuilder<Director>& t) {
        t.field("target", &Director::target);
        t.field("probes", &Director::probes);
        t.field("delay", &Director::delay);
        t.field("onDone", &Director::onDone);
        // Both overloads go in under one name. The template argument states the parameter type, so
        // a component reaches PlayProbe and an int reaches PlayIndex.
        t.op<Probe*>("Play", &Director::PlayProbe);
        t.op<int>("Play", &Director::PlayIndex);
        t.op<std::string>("Say", &Director::Say);
        t.op<SceneObject*>("Hide", &Director::Hide);
    }
    Ref<Probe> target;
    std::vector<Ref<Probe>> probes;
    float delay = 1.5f;
    EventList onDone;
    std::string last;

    // Accepts null and records it as "probe none" instead of reading the label.
    void PlayProbe(Probe* p) { last = "probe " + (p ? p->label : std::string("none")); }
    void PlayIndex(int i) { last = "index " + std::to_string(i); }
    // Called from within Say, after last is set. It is not registered in describe(); a test uses
    // it to run code in the middle of a firing.
    std::function<void()> onSay;
    void Say(std::string s) {
        last = "say " + s;
        if (onSay) onSay();
    }
    void Hide(SceneObject* o) {
        if (o) o->setActive(false);
    }
};

class Registry_ : public ::testing::Test {
protected:
    Journal j;  // outlives the world, whose teardown still writes to it
    World world;
    // Members initialise in declaration order, so world must come before root, and root before the
    // two components added to it. The tree is built detached and joins the world only in SetUp.
    SceneObject* root = world.createDetached("root");
    Probe* probe = addProbe(*root, j, "p");
    Director* director = root->addComponent<Director>();
    void SetUp() override { world.attach(*root); }
};

TEST_F(Registry_, DescribesFieldsOpsAndSequencesOnce) {
    const TypeInfo& t = registry().typeOf<Director>();
    // Compares addresses, not contents: lookup by C++ type and by name must yield the same
    // TypeInfo object.
    EXPECT_EQ(&t, registry().find("Director"));
    ASSERT_NE(t.field("delay"), nullptr);
    EXPECT_EQ(t.field("delay")->type->kind, FieldKind::Float);
    EXPECT_EQ(t.field("target")->type->kind, FieldKind::Component);
    EXPECT_EQ(t.field("target")->type->name, "Probe");
    EXPECT_EQ(t.field("probes")->type->kind, FieldKind::Array);
    EXPECT_EQ(t.field("onDone")->type->kind, FieldKind::EventList);
    EXPECT_EQ(t.field("missing"), nullptr);
    EXPECT_NE(registry().typeOf<Probe>().routine("Ticker"), nullptr);
    EXPECT_EQ(registry().find("NoSuchType"), nullptr);
    EXPECT_TRUE(registry().typeOf<Probe>().hooks & kHookFrame);
    EXPECT_FALSE(t.hooks & kHookFrame) << "Director overrides no every-frame hook";
}

TEST_F(Registry_, FieldsAreWrittenThroughTheirDescriptors) {
    // address() combines a descriptor with an instance to reach the member itself. The static_cast
    // below does no checking, so its type has to match the declared member, float here.
    const TypeInfo& t = director->type();
    *static_cast<float*>(t.field("delay")->address(*director)) = 3;
    EXPECT_EQ(director->delay, 3.0f);
    const FieldType& ref = *t.field("target")->type;
    EXPECT_TRUE(ref.accepts(probe));
    EXPECT_FALSE(ref.accepts(director));
    // The target is passed as an untyped address, so accepts() is the place where a wrong
    // component type shows up, as with director above.
    ref.assignComponent(t.field("target")->address(*director), probe);
    EXPECT_EQ(director->target.get(), probe);
}

struct OverloadCase {
    const char* name;
    Arg arg;
    const char* expect;  // journal line or Director::last
};

TEST_F(Registry_, OverloadsArePickedByTheArgumentThatFits) {
    const std::vector<OverloadCase> cases = {
        {"Ping", Arg::none(), "p.Ping()"},
        {"Ping", Arg::ofInt(3), "p.Ping(int 3)"},
        {"Ping", Arg::ofFloat(0.5f), "p.Ping(float 0.500000)"},
        {"Toggle", Arg::ofBool(true), "p.Toggle(true)"},
    };
    for (const auto& c : cases) {
        // Starting each case with an empty journal makes the size check prove that exactly one
        // overload ran. That check is an ASSERT because lines[0] would be out of range on an empty
        // journal.
        j.lines.clear();
        EXPECT_TRUE(callOp(*probe, c.name, c.arg)) << c.expect;
        ASSERT_EQ(j.lines.size(), 1u) << c.expect;
        EXPECT_EQ(j.lines[0], c.expect);
    }
    EXPECT_TRUE(callOp(*director, "Play", Arg::ofComponent(probe)));
    EXPECT_EQ(director->last, "probe p");
    EXPECT_TRUE(callOp(*director, "Play", Arg::ofInt(4)));
    EXPECT_EQ(director->last, "index 4");
    EXPECT_TRUE(callOp(*director, "Play", Arg::ofFloat(2.0f))) << "a whole float fits an int";
    EXPECT_EQ(director->last, "index 2");
    // An object argument is resolved to a component it carries: root holds probe, so PlayProbe
    // receives it.
    EXPECT_TRUE(callOp(*director, "Play", Arg::ofObject(root))) << "the object carries a Probe";
    EXPECT_EQ(director->last, "probe p");
}

TEST_F(Registry_, NamesAndArgumentsThatFitNothingAreErrorValues) {
    // A failed match comes back as a value that tests false and carries its message, so callers
    // need no exception handling.
    OpMatch m = matchOp(director->type(), "Nope", Arg::none());
    EXPECT_FALSE(m);
    EXPECT_EQ(m.error, "Director has no operation Nope");
    m = matchOp(director->type(), "Say", Arg::ofInt(1));
    EXPECT_EQ(m.error, "Director.Say takes no int argument");
    // 2.5 has a fraction and fits neither Play overload, whereas 2.0 is accepted as the int 2.
    m = matchOp(director->type(), "Play", Arg::ofFloat(2.5f));
    EXPECT_FALSE(m);
    // 1e30 has no fraction, so a test for wholeness alone would let it through. The range must be
    // checked too, since converting an out-of-range float to int is undefined behaviour.
    m = matchOp(director->type(), "Play", Arg::ofFloat(1e30f));
    EXPECT_FALSE(m) << "a whole float beyond int fits no int";
    // director sits on the same object as probe, yet only an object argument is searched for a
    // Probe; a component argument must itself be one.
    m = matchOp(director->type(), "Play", Arg::ofComponent(director));
    EXPECT_FALSE(m) << "a Director is not a Probe";
    EXPECT_FALSE(callOp(*director, "Nope", Arg::none()));
}

// A type of another folder that happens to pick a name already taken.
class ImpostorDirector : public Component {
public:
    static constexpr std::string_view kTypeName = "Director";
    static void describe(TypeBuilder<ImpostorDirector>&) {}
};

TEST_F(Registry_, ASecondTypeUnderATakenNameIsRefusedNamingBoth) {
    EXPECT_EQ(&registry().add<Director>(), &director->type()) << "registering again is harmless";
    try {
        registry().add<ImpostorDirector>();
        // Reached only if add() did not throw; FAIL records the failure and leaves the test.
        FAIL() << "the second Director was registered";
    } catch (const std::logic_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("two component types are named 'Director'"), std::string::npos) << what;
        // The full qualified name with " and " after it pins down the first type. A search for
        // "Director" alone would also match inside ImpostorDirector.
        EXPECT_NE(what.find("sp::test::(anonymous namespace)::Director and "), std::string::npos)
            << what;
        EXPECT_NE(what.find("ImpostorDirector"), std::string::npos) << what;
    }
    EXPECT_EQ(registry().find("Director"), &director->type()) << "the first keeps the name";
    // The refused type must leave no entry behind, not even under its own type_info.
    EXPECT_FALSE(registry().find(typeid(ImpostorDirector)));
}

TEST_F(Registry_, EventListsFireInOrderAndSkipDestroyedTargets) {
    SceneObject* other = world.createObject("other");
    // Placed on an object of its own so that it can be destroyed later without taking probe along.
    Probe* second = addProbe(*world.createDetached("d"), j, "q");
    EventList list;
    std::string error;
    ASSERT_TRUE(list.add(*probe, "Ping", Arg::ofInt(1), &error)) << error;
    ASSERT_TRUE(list.add(*second, "Ping", Arg::none()));
    ASSERT_TRUE(list.add(*other, "SetActive", Arg::ofBool(false)));
    ASSERT_TRUE(list.add(*probe, "Ping", Arg::ofInt(2)));
    // A refused add must leave the list unchanged; the firing below shows just the two accepted
    // pings for p.
    EXPECT_FALSE(list.add(*probe, "Ping", Arg::ofString("x"), &error));
    EXPECT_EQ(error, "Probe.Ping takes no string argument");
    int listened = 0;
    list.addListener([&] { ++listened; });

    j.lines.clear();
    list.fire();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"p.Ping(int 1)", "q.Ping()", "p.Ping(int 2)"}));
    EXPECT_FALSE(other->activeSelf());
    EXPECT_EQ(listened, 1);

    // The list still holds the entry for second. Firing has to notice that its target is gone and
    // pass over it without disturbing the entries around it.
    world.destroyImmediate(second->object());
    j.lines.clear();
    list.fire();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"p.Ping(int 1)", "p.Ping(int 2)"}));
    // Two firings have counted 1 and 2 by now. The third must leave the count at 2.
    list.removeAllListeners();
    list.fire();
    EXPECT_EQ(listened, 2);
    EventList empty;
    empty.fire();
}

TEST_F(Registry_, AListenerThatClearsAndRefillsTheListWhileItFiresRunsEachOldEntryOnce) {
    EventList list;
    ASSERT_TRUE(list.add(*probe, "Ping", Arg::ofInt(1)));
    ASSERT_TRUE(list.add(*probe, "Ping", Arg::ofInt(2)));
    std::vector<std::string> heard;
    // Removes itself and every other listener while it is running, then installs replacements. The
    // firing in progress must still finish with the old set, so "old" is heard and "new" waits for
    // the next fire().
    auto rebind = [&] {
        heard.push_back("rebind");
        list.entries().clear();
        list.removeAllListeners();
        ASSERT_TRUE(list.add(*probe, "Ping", Arg::ofInt(9)));
        list.addListener([&] { heard.push_back("new"); });
    };
    list.addListener(rebind);
    list.addListener([&] { heard.push_back("old"); });

    j.lines.clear();
    list.fire();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"p.Ping(int 1)", "p.Ping(int 2)"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"rebind", "old"}));

    j.lines.clear();
    heard.clear();
    list.fire();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"p.Ping(int 9)"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"new"}));
}

TEST_F(Registry_, AnEntryThatClearsItsOwnListWhileItFiresLeavesTheRestOfThatFiring) {
    // A button whose click hides its panel and rebinds the click to something else.
    EventList list;
    // Lives on a separate object and serves as the middle entry, so there is one entry before the
    // change and one after it.
    Director* rebinder = world.createObject("rebinder")->addComponent<Director>();
    ASSERT_TRUE(list.add(*probe, "Ping", Arg::ofInt(1)));
    ASSERT_TRUE(list.add(*rebinder, "Say", Arg::ofString("x")));
    ASSERT_TRUE(list.add(*probe, "Ping", Arg::ofInt(2)));
    rebinder->onSay = [&] {
        list.entries().clear();
        // Asks the vector to give up its buffer, so a firing that still walked the list's own
        // storage would read freed memory. Ping 2 must nevertheless run, and the new Ping 7 must
        // not run in this firing.
        list.entries().shrink_to_fit();
        ASSERT_TRUE(list.add(*probe, "Ping", Arg::ofInt(7)));
    };
    j.lines.clear();
    list.fire();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"p.Ping(int 1)", "p.Ping(int 2)"}));
    EXPECT_EQ(rebinder->last, "say x");
}

TEST_F(Registry_, ListenersOwnedByADestroyedComponentAreSkipped) {
    EventList list;
    int calls = 0;
    // The second argument names the listener's owner. Destroying root destroys probe with it, and
    // the listener must then be skipped. The fixture's root, probe and director pointers dangle
    // from that point on.
    list.addListener([&] { ++calls; }, probe);
    world.destroyImmediate(*root);
    list.fire();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace sp::test
