/*
 * Turns YAML files under the content root's anim folder into animation clips, animator
 * controllers, timelines and curves, and hooks those parsers into the asset library. A load first
 * tries the table of built-in makers, then reads the file and hands its text to the parser for its
 * kind. Parsers check shape, keys and ranges as they read, and throw Bad at the first problem;
 * guarded catches it and turns it into a null result with a message giving file and place.
 * Controllers and timelines load the clips they name through the same library, so the loaders must
 * be registered before either is parsed. The root override and the built-in table are shared state
 * for the whole program.
 */
#include "platform/anim/AnimAssets.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/Curve.h"
#include "platform/anim/Timeline.h"
#include "platform/core/Assets.h"
#include "platform/core/DataFolders.h"
#include "platform/core/ValueLimits.h"
#include "platform/yaml/YamlDocument.h"

namespace sp {

namespace {

// An empty path means no override is set. Being a function-local static, it is built on first use,
// so code that runs during static initialisation can call it too.
std::filesystem::path& rootOverride() {
    static std::filesystem::path root;
    return root;
}

// Keyed by type string and asset name. The type string is the first argument given to loader() at
// registration, such as "AnimationClip" or "AnimationCurve"; an entry under another spelling would
// not be found.
std::map<std::pair<std::string, std::string>, std::function<std::shared_ptr<void>()>>& builtins() {
    static std::map<std::pair<std::string, std::string>, std::function<std::shared_ptr<void>()>> m;
    return m;
}

// A parse failure at a place in the file.
struct Bad {
    yaml::Mark mark;
    std::string message;
};

// Must run inside a body passed to guarded, which is where Bad is caught. The noreturn mark lets
// value-returning functions such as boolean and curveWrap end on a call to it without a return
// statement.
[[noreturn]] void fail(const yaml::Node& n, std::string message) {
    throw Bad{n.mark(), std::move(message)};
}

using yaml::where;

// A missing key has no node of its own, so the error points at the map that should have held it.
const yaml::Node need(const yaml::Node& map, const char* key) {
    const yaml::Node n = map[key];
    if (!n) fail(map, std::string("missing '") + key + "'");
    return n;
}

void expectMap(const yaml::Node& n, const char* what) {
    if (!n.isMap()) fail(n, std::string(what) + " must be a map of keys");
}

void expectSeq(const yaml::Node& n, const char* what) {
    if (!n.isSequence()) fail(n, std::string(what) + " must be a list");
}

// Refuses keys nobody reads, so a misspelt one is an error rather than silently ignored.
void onlyKeys(const yaml::Node& map, std::initializer_list<const char*> keys) {
    // Reading stops at the first unknown or repeated key, so even a huge map costs at most one
    // step more than the number of allowed keys, and the inner search for repeats stays short.
    for (std::size_t i = 0; i < map.size(); ++i) {
        const yaml::Node key = map.key(i);
        if (!key.isScalar()) fail(key, "keys are plain names");
        const std::string k = key.text();
        bool known = false;
        for (const char* allowed : keys) known = known || k == allowed;
        if (!known) fail(key, "unknown key '" + k + "'");
        // Looks only at earlier keys, so the error lands on the second of the pair. Those keys
        // have already passed the scalar check above.
        for (std::size_t j = 0; j < i; ++j)
            if (map.key(j).scalar() == k) fail(key, "'" + k + "' is given twice");
    }
}

// Accepts what std::stof accepts, provided it uses up the whole text and the result is finite.
// Every float read from a file passes through here except event arguments, so later code need not
// test for NaN or infinity in them.
float number(const yaml::Node& n, const char* what) {
    if (!n.isScalar()) fail(n, std::string(what) + " must be a number");
    try {
        std::size_t used = 0;
        const float v = std::stof(n.text(), &used);
        // stof stops quietly at the first odd character: "12abc" gives 12 with used at 2 against a
        // size of 5, and is refused. It also parses "inf" and "nan", which isfinite turns away.
        // The throw joins stof's own exceptions for bad or out-of-range text, so all of them end
        // in one message.
        if (used != n.text().size() || !std::isfinite(v)) throw std::invalid_argument("");
        return v;
    } catch (const std::exception&) {
        // Bad does not derive from std::exception, and a throw from inside a handler leaves the
        // try block anyway, so this goes straight up to guarded.
        fail(n, std::string(what) + " must be a number, not '" + n.text() + "'");
    }
}

// Nine digits are enough to tell two floats apart, and they keep limits readable: 16777216 prints
// in full, where the stream's default six digits would give 1.67772e+07.
std::string shortNumber(double v) {
    std::ostringstream o;
    o.precision(9);
    o << v;
    return o.str();
}

// A number the file may give only within [lo, hi]: times, speeds and counts, checked where
// they enter rather than where they would overflow.
float within(const yaml::Node& n, const char* what, double lo, double hi) {
    // number has already refused NaN, which would otherwise slip past both comparisons below. Both
    // ends of the range are allowed.
    const float v = number(n, what);
    if (v < lo || v > hi)
        fail(n, std::string(what) + " is from " + shortNumber(lo) + " to " + shortNumber(hi) +
                    ", not " + n.text());
    return v;
}
float seconds(const yaml::Node& n, const char* what) { return within(n, what, 0, kMaxSeconds); }
// Negative speeds are allowed, down to the same size as the positive limit.
float playbackSpeed(const yaml::Node& n, const char* what) {
    return within(n, what, -kMaxPlaybackSpeed, kMaxPlaybackSpeed);
}

std::string text(const yaml::Node& n, const char* what) {
    if (!n.isScalar()) fail(n, std::string(what) + " must be text");
    return n.text();
}

// Whole numbers kept in a float (int parameters) stay exact only up to 2^24.
float wholeNumber(const yaml::Node& n, const char* what) {
    const float v = within(n, what, -16777216.0, 16777216.0);
    if (std::floor(v) != v) fail(n, std::string(what) + " must be a whole number");
    return v;
}

// Only the exact lower-case words count; "True", "yes" and "1" are refused.
bool boolean(const yaml::Node& n, const char* what) {
    const std::string s = text(n, what);
    if (s == "true") return true;
    if (s == "false") return false;
    fail(n, std::string(what) + " must be true or false");
}

// Works out the type of an event argument from how it is written, trying bool, int, float and then
// text. Plain 7 becomes an int, 7.5 a float because strtol stops at the dot, and "7" in quotes
// stays text. No scalar is refused here: whatever fits no other type is passed on as a string.
Arg argument(const yaml::Node& n) {
    if (!n.isScalar()) fail(n, "an event argument must be a single value");
    const std::string& s = n.text();
    if (n.quoted()) return Arg::ofString(s);  // quoted: always text
    if (s == "true" || s == "false") return Arg::ofBool(s == "true");
    char* end = nullptr;
    const long i = std::strtol(s.c_str(), &end, 10);
    // Empty text also leaves end at the terminator, so without the emptiness test it would read as
    // the number 0.
    if (!s.empty() && *end == '\0' && i >= INT32_MIN && i <= INT32_MAX) return Arg::ofInt(int(i));
    const float f = std::strtof(s.c_str(), &end);
    // Text such as inf, or a number too large for a float such as 1e99, fails the finite test and
    // is kept as a string.
    if (!s.empty() && *end == '\0' && std::isfinite(f)) return Arg::ofFloat(f);
    return Arg::ofString(s);
}

// Keys near the float limit give values that overflow between them (a difference of two huge
// values, a tangent times a segment's length), so the whole curve would read as NaN.
bool curveStaysFinite(const Curve& c, std::string& why) {
    // Checks each neighbouring pair of keys and puts the first bad pair in why. A curve with a
    // single key has no pairs and passes.
    const auto& ks = c.keys();
    for (std::size_t i = 0; i + 1 < ks.size(); ++i) {
        const Curve::Key& a = ks[i];
        const Curve::Key& b = ks[i + 1];
        const double dt = double(b.time) - double(a.time);
        // A rough ceiling on the values between the two keys: both sizes added, plus the segment's
        // length times both tangent sizes. Values 0 and 0 with tangents of 1e38 on each side, 10
        // seconds apart, give 2e39, which is past the float limit of about 3.4e38.
        double bound = std::fabs(a.value) + std::fabs(b.value);
        // curveKeys marks stepped keys with infinite tangents. Adding those here would make the
        // bound infinite or NaN and refuse every stepped curve.
        if (!std::isinf(a.outTangent) && !std::isinf(b.inTangent))
            bound += dt * (std::fabs(a.outTangent) + std::fabs(b.inTangent));
        // Written as a negated less-than so that a NaN bound is refused as well. Values of 3e38
        // and -3e38 fail here, since their sizes add up to 6e38.
        if (!(bound < FLT_MAX) || !std::isfinite(float(b.value) - float(a.value))) {
            why = "the keys at " + shortNumber(a.time) + " and " + shortNumber(b.time) +
                  " are too far apart in value to evaluate between them";
            return false;
        }
    }
    return true;
}

// Reads the key list, settles the tangents, then checks the finished curve. With step set, each
// tangent becomes infinite, including any the file gave. Otherwise a key of four numbers keeps its
// own tangents and a key of two gets smoothed ones, and both forms may be mixed in one list.
Curve curveKeys(const yaml::Node& keys, bool step) {
    expectSeq(keys, "keys");
    std::vector<Curve::Key> out;
    bool anyWithoutTangents = false;
    for (const yaml::Node k : keys) {
        expectSeq(k, "a key");
        if (k.size() != 2 && k.size() != 4)
            fail(k, "a key is [time, value] or [time, value, in, out]");
        Curve::Key key{within(k[0], "a key time", -kMaxSeconds, kMaxSeconds),
                       number(k[1], "a key value"), 0, 0};
        if (k.size() == 4) {
            key.inTangent = number(k[2], "an in-tangent");
            key.outTangent = number(k[3], "an out-tangent");
        } else {
            anyWithoutTangents = true;
        }
        // Only a step backwards in time is refused; two keys at the same time are accepted.
        if (!out.empty() && key.time < out.back().time) fail(k, "keys must be in time order");
        out.push_back(key);
    }
    // Callers can rely on a curve from here having at least one key.
    if (out.empty()) fail(keys, "a curve needs at least one key");
    Curve c(std::move(out));
    if (step) {
        auto ks = c.keys();
        for (auto& k : ks) k.inTangent = k.outTangent = INFINITY;
        c.setKeys(std::move(ks));
    } else if (anyWithoutTangents) {
        // Keys written without tangents get smooth ones; keys that gave theirs keep them.
        Curve smooth = c;
        // Smoothing runs on a copy because it may change the tangents of every key, while only the
        // keys written as pairs should take the result.
        smooth.smoothTangents();
        auto ks = c.keys();
        std::size_t i = 0;
        for (const yaml::Node k : keys) {
            // i follows the file's list, which gave one key per entry in the same order. Both
            // sides take the smoothed in-tangent, so the slope is equal before and after the key.
            // In [[0, 0], [1, 5, 0, 0], [2, 0]] the first and last keys are smoothed and the
            // middle one keeps its zeros.
            if (k.size() == 2) ks[i].inTangent = ks[i].outTangent = smooth.keys()[i].inTangent;
            ++i;
        }
        c.setKeys(std::move(ks));
    }
    // Has to come after the tangents are final, since they are part of the bound.
    std::string why;
    if (!curveStaysFinite(c, why)) fail(keys, why);
    return c;
}

CurveWrap curveWrap(const yaml::Node& n) {
    const std::string s = text(n, "a curve wrap");
    if (s == "clamp") return CurveWrap::Clamp;
    if (s == "loop") return CurveWrap::Loop;
    if (s == "pingpong") return CurveWrap::PingPong;
    fail(n, "a curve wrap is clamp, loop or pingpong");
}

// Three spellings share the same four indexes, so y, g and 1 all mean channel 1.
int channelOf(const yaml::Node& n) {
    const std::string s = text(n, "a channel");
    static const std::map<std::string, int> names = {{"x", 0}, {"y", 1}, {"z", 2}, {"w", 3},
                                                     {"r", 0}, {"g", 1}, {"b", 2}, {"a", 3},
                                                     {"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}};
    auto it = names.find(s);
    if (it == names.end()) fail(n, "a channel is x, y, z, w (or r, g, b, a, or 0 to 3)");
    return it->second;
}

// Reads one track in one of two forms: a component's field, or a property of the object itself.
// Each track adds a single curve for a single channel, so animating a whole position takes three
// tracks.
void readTrack(const yaml::Node& t, AnimationClip& clip) {
    expectMap(t, "a track");
    onlyKeys(t, {"path", "property", "component", "field", "channel", "keys", "step"});
    const std::string path = t["path"] ? text(t["path"], "a path") : "";
    const bool step = t["step"] && boolean(t["step"], "step");
    // Either key alone selects the field form, so leaving out the other one is reported as missing
    // rather than as a lack of property.
    if (t["component"] || t["field"]) {
        if (t["property"])
            fail(t["property"], "a field track takes component and field, not a property");
        const std::string component = text(need(t, "component"), "component");
        const std::string field = text(need(t, "field"), "field");
        const int channel = t["channel"] ? channelOf(t["channel"]) : 0;
        clip.addFieldCurve(path, component, field, channel, curveKeys(need(t, "keys"), step));
        return;
    }
    const yaml::Node p = need(t, "property");
    const std::string prop = text(p, "property");
    if (prop == "active") {
        // An on/off flag never eases between keys.
        clip.addCurve(path, ClipProperty::Active, 0, curveKeys(need(t, "keys"), true));
        return;
    }
    static const std::map<std::string, ClipProperty> props = {{"position", ClipProperty::Position},
                                                              {"rotation", ClipProperty::Rotation},
                                                              {"scale", ClipProperty::Scale}};
    const auto dot = prop.find('.');
    auto it = props.find(prop.substr(0, dot));
    // The text must be a known name, a dot and exactly one of x, y or z. For "position.x" the dot
    // is at 8 and the size is 10, so it passes; "position.xy" has size 11 and fails. The tests for
    // a dot and for the size come first because they ensure that prop[dot + 1] exists.
    if (it == props.end() || dot == std::string::npos || prop.size() != dot + 2 ||
        std::string("xyz").find(prop[dot + 1]) == std::string::npos)
        fail(p, "property is position.x|y|z, rotation.x|y|z, scale.x|y|z or active");
    const int channel = static_cast<int>(std::string("xyz").find(prop[dot + 1]));
    clip.addCurve(path, it->second, channel, curveKeys(need(t, "keys"), step));
}

// Compares against wrapModeName, so the accepted spellings follow that function; the message below
// lists them by hand and has to be kept in step.
WrapMode wrapMode(const yaml::Node& n) {
    const std::string s = text(n, "wrap");
    for (WrapMode m : {WrapMode::Once, WrapMode::Loop, WrapMode::PingPong, WrapMode::ClampForever})
        if (s == wrapModeName(m)) return m;
    fail(n, "wrap is once, loop, pingpong or clampforever");
}

// The display name used when a file gives none: "ui/door" becomes "door", and a name without a
// slash is used whole.
std::string lastPart(const std::string& name) {
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Runs a parser body and turns a thrown Bad into a null result with error filled in. On success
// error is left untouched, so callers should judge by the pointer. Other exceptions pass through.
template <class F>
auto guarded(const std::string& file, std::string& error, F&& body) -> decltype(body()) {
    try {
        return body();
    } catch (const Bad& b) {
        error = where(file, b.mark) + ": " + b.message;
    }
    return nullptr;
}

// Throws Bad for a syntax error too, so a broken file and a wrong value reach the caller in the
// same form. The parsers hold the returned document in a local for as long as they read its nodes.
std::shared_ptr<const yaml::Document> parseDocument(std::string_view text) {
    yaml::Error error;
    auto doc = yaml::Document::parse(text, error);
    if (!doc) throw Bad{error.mark, error.message};
    if (!doc->root().isMap()) fail(doc->root(), "the file must hold a map of keys");
    return doc;
}

// Goes back through the asset library, so a missing or broken clip fails the file that names it.
// The message gives the place of the reference first and then the inner error.
template <class A>
std::shared_ptr<A> loadReferenced(const yaml::Node& n, const char* what) {
    const std::string name = text(n, what);
    std::string err;
    auto a = assets().load<A>(name, err);
    if (!a) fail(n, std::string(what) + " '" + name + "': " + err);
    return a;
}

}  // namespace

// Passing an empty path goes back to the default content folder. The root is looked up at each
// file read, so a change applies to files read afterwards.
void setAnimContentRoot(std::filesystem::path root) { rootOverride() = std::move(root); }

std::filesystem::path animContentRoot() {
    if (!rootOverride().empty()) return rootOverride();
    return contentDir();
}

// A second call with the same type and name replaces the first. The maker returns a void pointer
// that carries no type to check, so it must build an object of the class that belongs to the type
// string.
void addBuiltinAnimAsset(std::string type, std::string name,
                         std::function<std::shared_ptr<void>()> make) {
    builtins()[{std::move(type), std::move(name)}] = std::move(make);
}

std::shared_ptr<AnimationClip> parseClip(std::string_view src, const std::string& file,
                                         const std::string& name, std::string& error) {
    return guarded(file, error, [&]() -> std::shared_ptr<AnimationClip> {
        // This local hides the path parameter of the same name inside the body; guarded still has
        // the path for its messages.
        const auto file = parseDocument(src);
        const yaml::Node doc = file->root();
        onlyKeys(doc, {"name", "wrap", "length", "tracks", "events"});
        auto clip = std::make_shared<AnimationClip>();
        clip->name = doc["name"] ? text(doc["name"], "name") : lastPart(name);
        if (doc["wrap"]) clip->wrap = wrapMode(doc["wrap"]);
        if (doc["length"]) {
            clip->setLength(seconds(doc["length"], "length"));
        }
        // Tracks and events are both optional, and a missing key gives a node that tests false.
        if (const yaml::Node tracks = doc["tracks"]) {
            expectSeq(tracks, "tracks");
            for (const yaml::Node t : tracks) readTrack(t, *clip);
        }
        if (const yaml::Node events = doc["events"]) {
            expectSeq(events, "events");
            for (const yaml::Node e : events) {
                expectMap(e, "an event");
                onlyKeys(e, {"time", "op", "arg"});
                const float t = seconds(need(e, "time"), "an event time");
                clip->addEvent(t, text(need(e, "op"), "op"), e["arg"] ? argument(e["arg"]) : Arg{});
            }
        }
        return clip;
    });
}

namespace {
// A plain name tests the parameter with the default mode, and a leading '!' turns that into IfNot.
// The map form names the parameter and may add one comparison; with none given, the default mode
// stays.
TransitionCondition condition(const yaml::Node& n) {
    TransitionCondition c;
    if (n.isScalar()) {
        std::string s = n.text();
        if (!s.empty() && s[0] == '!') {
            c.mode = ConditionMode::IfNot;
            s = s.substr(1);
        }
        if (s.empty()) fail(n, "a condition names a parameter");
        c.param = s;
        return c;
    }
    expectMap(n, "a condition");
    onlyKeys(n, {"param", "is", "greater", "less", "equals", "notEqual"});
    c.param = text(need(n, "param"), "param");
    // Counts the comparisons given. The commas keep each mode, threshold and count together as one
    // statement under its if. A map with both greater: 1 and less: 3 counts 2 and is refused,
    // because a condition has room for a single mode and threshold.
    int tests = 0;
    if (n["is"])
        c.mode = boolean(n["is"], "is") ? ConditionMode::If : ConditionMode::IfNot, ++tests;
    if (n["greater"])
        c.mode = ConditionMode::Greater, c.threshold = number(n["greater"], "greater"), ++tests;
    if (n["less"]) c.mode = ConditionMode::Less, c.threshold = number(n["less"], "less"), ++tests;
    if (n["equals"])
        c.mode = ConditionMode::Equals, c.threshold = number(n["equals"], "equals"), ++tests;
    if (n["notEqual"])
        c.mode = ConditionMode::NotEqual, c.threshold = number(n["notEqual"], "notEqual"), ++tests;
    if (tests > 1) fail(n, "a condition makes one test");
    return c;
}

// Searches the states read so far, so the layer's states must be complete before this is called.
// Where allowAny is set, the word any is taken before the search and stands for the special
// source.
int stateIndex(const AnimatorLayer& l, const yaml::Node& n, bool allowAny) {
    const std::string s = text(n, "a state");
    if (allowAny && s == "any") return AnimatorTransition::kAnyState;
    const int i = l.findState(s);
    if (i < 0) fail(n, "layer '" + l.name + "' has no state '" + s + "'");
    return i;
}
}  // namespace

// Reads parameters, then layers, and within a layer the states before the default and the
// transitions, since those refer to states by name and are stored as indexes. The order of keys in
// the file does not matter, as each is fetched by name.
std::shared_ptr<AnimatorController> parseController(std::string_view src, const std::string& file,
                                                    const std::string& name, std::string& error) {
    return guarded(file, error, [&]() -> std::shared_ptr<AnimatorController> {
        const auto file = parseDocument(src);
        const yaml::Node doc = file->root();
        onlyKeys(doc, {"name", "parameters", "layers"});
        auto c = std::make_shared<AnimatorController>();
        c->name = doc["name"] ? text(doc["name"], "name") : lastPart(name);
        if (const yaml::Node params = doc["parameters"]) {
            expectSeq(params, "parameters");
            for (const yaml::Node p : params) {
                expectMap(p, "a parameter");
                onlyKeys(p, {"name", "type", "default"});
                AnimatorParameter ap;
                ap.name = text(need(p, "name"), "name");
                const yaml::Node typeNode = need(p, "type");
                const std::string type = text(typeNode, "type");
                if (type == "bool")
                    ap.type = ParamType::Bool;
                else if (type == "trigger")
                    ap.type = ParamType::Trigger;
                else if (type == "float")
                    ap.type = ParamType::Float;
                else if (type == "int")
                    ap.type = ParamType::Int;
                else
                    fail(typeNode, "a parameter type is bool, trigger, float or int");
                if (const yaml::Node d = p["default"]) {
                    // Defaults of all types are kept as a number, with true stored as 1 and false
                    // as 0.
                    if (ap.type == ParamType::Bool)
                        ap.defaultValue = boolean(d, "default") ? 1 : 0;
                    else if (ap.type == ParamType::Trigger)
                        fail(d, "a trigger has no default");
                    else if (ap.type == ParamType::Int)
                        ap.defaultValue = wholeNumber(d, "default");
                    else
                        ap.defaultValue = number(d, "default");
                }
                c->parameters.push_back(std::move(ap));
            }
        }
        const yaml::Node layers = need(doc, "layers");
        expectSeq(layers, "layers");
        for (const yaml::Node ln : layers) {
            expectMap(ln, "a layer");
            onlyKeys(ln, {"name", "weight", "default", "states", "transitions"});
            AnimatorLayer l;
            // The count is taken before this layer is added, so an unnamed third layer is called
            // "Layer 2".
            l.name =
                ln["name"] ? text(ln["name"], "name") : "Layer " + std::to_string(c->layers.size());
            // A weight outside 0 to 1 is pulled to the nearer end rather than refused: 1.5 becomes
            // 1.
            if (ln["weight"]) l.weight = std::clamp(number(ln["weight"], "weight"), 0.0f, 1.0f);
            const yaml::Node states = need(ln, "states");
            expectSeq(states, "states");
            for (const yaml::Node sn : states) {
                expectMap(sn, "a state");
                onlyKeys(sn, {"name", "clip", "speed"});
                AnimatorState s;
                s.name = text(need(sn, "name"), "name");
                // The layer holds only the earlier states at this point, so a match means a
                // repeat. Names must be unique because transitions find states by name.
                if (l.findState(s.name) >= 0) fail(sn, "state '" + s.name + "' is declared twice");
                if (sn["clip"]) s.clip = loadReferenced<AnimationClip>(sn["clip"], "clip");
                if (sn["speed"]) s.speed = playbackSpeed(sn["speed"], "speed");
                l.states.push_back(std::move(s));
            }
            if (ln["default"]) l.defaultState = stateIndex(l, ln["default"], false);
            if (const yaml::Node ts = ln["transitions"]) {
                expectSeq(ts, "transitions");
                for (const yaml::Node tn : ts) {
                    expectMap(tn, "a transition");
                    onlyKeys(tn, {"from", "to", "when", "exitTime", "duration"});
                    AnimatorTransition t;
                    // Only the source may be any; the target has to be a real state.
                    t.from = stateIndex(l, need(tn, "from"), true);
                    t.to = stateIndex(l, need(tn, "to"), false);
                    // One condition may be written directly or several as a list. Without this key
                    // the transition has no conditions.
                    if (const yaml::Node w = tn["when"]) {
                        if (w.isSequence())
                            for (const yaml::Node cn : w) t.conditions.push_back(condition(cn));
                        else
                            t.conditions.push_back(condition(w));
                    }
                    if (tn["exitTime"]) t.exitTime = seconds(tn["exitTime"], "exitTime");
                    if (tn["duration"]) t.duration = seconds(tn["duration"], "duration");
                    l.transitions.push_back(std::move(t));
                }
            }
            c->layers.push_back(std::move(l));
        }
        std::string why;
        // finish judges the assembled controller and gives no place in the file, so the error is
        // pinned to the root.
        if (!c->finish(why)) fail(doc, why);
        return c;
    });
}

// Each track's kind follows from which key it has, tried in the order activation, animation,
// events. The key list for that kind then refuses mixtures: a track with both activation and
// events fails on 'events' as an unknown key.
std::shared_ptr<Timeline> parseTimeline(std::string_view src, const std::string& file,
                                        const std::string& name, std::string& error) {
    return guarded(file, error, [&]() -> std::shared_ptr<Timeline> {
        const auto file = parseDocument(src);
        const yaml::Node doc = file->root();
        onlyKeys(doc, {"name", "duration", "wrap", "tracks"});
        auto tl = std::make_shared<Timeline>();
        tl->name = doc["name"] ? text(doc["name"], "name") : lastPart(name);
        if (doc["duration"]) tl->setDuration(seconds(doc["duration"], "duration"));
        if (const yaml::Node w = doc["wrap"]) {
            const std::string s = text(w, "wrap");
            if (s == "none")
                tl->wrap = TimelineWrap::None;
            else if (s == "hold")
                tl->wrap = TimelineWrap::Hold;
            else if (s == "loop")
                tl->wrap = TimelineWrap::Loop;
            else
                fail(w, "wrap is none, hold or loop");
        }
        const yaml::Node tracks = need(doc, "tracks");
        expectSeq(tracks, "tracks");
        for (const yaml::Node tn : tracks) {
            expectMap(tn, "a track");
            TimelineTrack t;
            if (tn["activation"]) {
                onlyKeys(tn, {"activation", "ranges", "postPlayback"});
                t.kind = TimelineTrackKind::Activation;
                t.target = text(tn["activation"], "activation");
                const yaml::Node ranges = need(tn, "ranges");
                expectSeq(ranges, "ranges");
                for (const yaml::Node r : ranges) {
                    expectSeq(r, "a range");
                    if (r.size() != 2) fail(r, "a range is [start, end]");
                    const TimelineRange range{seconds(r[0], "start"), seconds(r[1], "end")};
                    // An empty range such as [2, 2] is refused along with a reversed one.
                    if (!(range.end > range.start) || range.start < 0)
                        fail(r, "a range starts at 0 or later and ends after it starts");
                    t.ranges.push_back(range);
                }
                // When left out, the track keeps the default that TimelineTrack sets.
                if (const yaml::Node pp = tn["postPlayback"]) {
                    const std::string s = text(pp, "postPlayback");
                    if (s == "inactive")
                        t.postPlayback = PostPlayback::Inactive;
                    else if (s == "active")
                        t.postPlayback = PostPlayback::Active;
                    else if (s == "revert")
                        t.postPlayback = PostPlayback::Revert;
                    else if (s == "leave")
                        t.postPlayback = PostPlayback::LeaveAsIs;
                    else
                        fail(pp, "postPlayback is inactive, active, revert or leave");
                }
            } else if (tn["animation"]) {
                onlyKeys(tn, {"animation", "clips"});
                t.kind = TimelineTrackKind::Animation;
                t.target = text(tn["animation"], "animation");
                const yaml::Node clips = need(tn, "clips");
                expectSeq(clips, "clips");
                for (const yaml::Node cn : clips) {
                    expectMap(cn, "a clip entry");
                    onlyKeys(cn, {"start", "end", "clip", "speed", "clipIn"});
                    TimelineAnimationClip c;
                    // The clip has to be loaded first, because its length is needed when the entry
                    // gives no end.
                    c.clip = loadReferenced<AnimationClip>(need(cn, "clip"), "clip");
                    c.start = seconds(need(cn, "start"), "start");
                    // An entry that starts at 1.5 with a clip 2 seconds long ends at 3.5 by
                    // default. The speed does not enter into this.
                    c.end = cn["end"] ? seconds(cn["end"], "end") : c.start + c.clip->length();
                    if (cn["speed"]) c.speed = playbackSpeed(cn["speed"], "speed");
                    if (cn["clipIn"]) c.clipIn = seconds(cn["clipIn"], "clipIn");
                    if (!(c.end > c.start) || c.start < 0)
                        fail(cn, "a clip entry starts at 0 or later and ends after it starts");
                    t.clips.push_back(std::move(c));
                }
            } else if (tn["events"]) {
                onlyKeys(tn, {"events"});
                t.kind = TimelineTrackKind::Events;
                const yaml::Node events = tn["events"];
                expectSeq(events, "events");
                for (const yaml::Node en : events) {
                    expectMap(en, "an event");
                    onlyKeys(en, {"time", "target", "component", "op", "arg"});
                    TimelineMarker m;
                    m.time = seconds(need(en, "time"), "an event time");
                    // Target and component may be left out and then keep the marker's defaults;
                    // only time and op are required.
                    if (en["target"]) m.target = text(en["target"], "target");
                    if (en["component"]) m.component = text(en["component"], "component");
                    m.op = text(need(en, "op"), "op");
                    if (en["arg"]) m.arg = argument(en["arg"]);
                    t.markers.push_back(std::move(m));
                }
            } else {
                fail(tn, "a track is an activation, animation or events track");
            }
            tl->tracks.push_back(std::move(t));
        }
        std::string why;
        if (!tl->finish(why)) fail(doc, why);
        return tl;
    });
}

// Takes no asset name, unlike the other parsers, because a curve file has no name key to fall back
// from. Wraps that are not given keep the defaults of Curve.
std::shared_ptr<Curve> parseCurve(std::string_view src, const std::string& file,
                                  std::string& error) {
    return guarded(file, error, [&]() -> std::shared_ptr<Curve> {
        const auto file = parseDocument(src);
        const yaml::Node doc = file->root();
        onlyKeys(doc, {"keys", "preWrap", "postWrap", "step"});
        const bool step = doc["step"] && boolean(doc["step"], "step");
        auto c = std::make_shared<Curve>(curveKeys(need(doc, "keys"), step));
        if (doc["preWrap"]) c->preWrap = curveWrap(doc["preWrap"]);
        if (doc["postWrap"]) c->postWrap = curveWrap(doc["postWrap"]);
        return c;
    });
}

namespace {
// Reads <root>/anim/<name>.<kind>.yaml; refuses names that would climb out of the folder.
bool readAsset(const std::string& name, const char* kind, std::string& out, std::string& file,
               std::string& error) {
    // The emptiness test comes first because front() needs a character. A leading slash would make
    // the path absolute, and joining paths would then drop the root and the anim folder. Two dots
    // are refused anywhere in the name, so "a..b" is turned away too.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        error = "bad asset name '" + name + "'";
        return false;
    }
    // A clip named "ui/door" is looked for at anim/ui/door.clip.yaml under the root. The path is
    // stored in file before opening, so the error can show where the search went.
    const std::filesystem::path path = animContentRoot() / "anim" / (name + "." + kind + ".yaml");
    file = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "no " + std::string(kind) + " '" + name + "' (looked for " + file + ")";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Builds the function the library calls for one asset type. The type string finds built-ins, while
// kind is both the file suffix and the word used in the error message.
AssetLibrary::Loader loader(
    const char* type, const char* kind,
    std::function<std::shared_ptr<void>(const std::string&, const std::string&, const std::string&,
                                        std::string&)>
        parse) {
    // type and kind are captured as bare pointers, so they must outlive the loader; string
    // literals do.
    return [type, kind, parse](std::string_view n, std::string& error) -> std::shared_ptr<void> {
        const std::string name(n);
        // Looked up at each call, so a built-in added after registration is still found. It wins
        // over a file of the same name, which is then not read.
        if (auto it = builtins().find({type, name}); it != builtins().end()) return it->second();
        std::string src, file;
        if (!readAsset(name, kind, src, file, error)) return nullptr;
        return parse(src, file, name, error);
    };
}
}  // namespace

// Each entry uses two keys: the class's kAssetType for the library and the literal for the
// built-in table. The parsers return typed pointers, and the cast to void keeps their ownership
// and deleter intact.
void registerAnimAssetLoaders() {
    AssetLibrary& lib = assets();
    lib.addLoader(std::string(AnimationClip::kAssetType),
                  loader("AnimationClip", "clip", [](auto& s, auto& f, auto& n, auto& e) {
                      return std::static_pointer_cast<void>(parseClip(s, f, n, e));
                  }));
    lib.addLoader(
        std::string(AnimatorController::kAssetType),
        loader("AnimatorController", "controller", [](auto& s, auto& f, auto& n, auto& e) {
            return std::static_pointer_cast<void>(parseController(s, f, n, e));
        }));
    lib.addLoader(std::string(Timeline::kAssetType),
                  loader("Timeline", "timeline", [](auto& s, auto& f, auto& n, auto& e) {
                      return std::static_pointer_cast<void>(parseTimeline(s, f, n, e));
                  }));
    // Built-in curves are filed under "AnimationCurve", not under the class name.
    lib.addLoader(std::string(Curve::kAssetType),
                  loader("AnimationCurve", "curve", [](auto& s, auto& f, auto&, auto& e) {
                      return std::static_pointer_cast<void>(parseCurve(s, f, e));
                  }));
}

}  // namespace sp
