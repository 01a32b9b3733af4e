/*
 * Turns the YAML nodes of a scenario into checked C++ values. A reader such as number or flag
 * hands the scalar's text to one of the to* parsers, which report success as a bool, and passes
 * any failure to refuse, which throws BadScenario with the node's line. As refuse never returns, a
 * reader that does return holds a valid value. The refusals quote the offending node through show.
 */
#include "app/scenario/ScenarioValues.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace sp {

// YAML marks count lines from zero, so a node on the first line gives 1. A node from a lookup that
// found nothing throws when asked for its mark, and 0 then stands for no known line.
int lineOf(const YAML::Node& n) {
    try {
        return n.Mark().line + 1;
    } catch (const YAML::Exception&) {
        return 0;
    }
}

void refuse(const YAML::Node& at, std::string what) {
    throw BadScenario{lineOf(at), std::move(what)};
}

std::string show(const YAML::Node& n) {
    // IsDefined has to come first, because asking an invalid node for its type, as IsNull does,
    // throws.
    if (!n.IsDefined() || n.IsNull()) return "nothing";
    YAML::Emitter e;
    e.SetMapFormat(YAML::Flow);
    e.SetSeqFormat(YAML::Flow);
    e << n;
    return e.c_str();
}

std::string showNumber(double f) {
    std::ostringstream s;
    s << f;
    return s.str();
}

bool toFloat(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The end check turns down trailing text: "1.5m" parses as 1.5 but stops at the m. from_chars
    // also accepts "inf" and "nan", which isfinite keeps out.
    return !s.empty() && ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool toInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // "3.0" stops at the point and is turned down, and so is a number too large for an int.
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

bool toBool(const std::string& s, bool& out) {
    if (s == "true" || s == "True") return out = true, true;
    if (s == "false" || s == "False") return out = false, true;
    return false;
}

float number(const YAML::Node& n, const char* what) {
    float f;
    if (!n.IsScalar() || !toFloat(n.Scalar(), f))
        refuse(n, std::string(what) + " wants a number, not " + show(n));
    return f;
}

float amount(const YAML::Node& n, const char* what) {
    const float f = number(n, what);
    if (f < 0) refuse(n, std::string(what) + " wants a number of zero or more, not " + show(n));
    return f;
}

int whole(const YAML::Node& n, const char* what) {
    int i;
    if (!n.IsScalar() || !toInt(n.Scalar(), i))
        refuse(n, std::string(what) + " wants a whole number, not " + show(n));
    return i;
}

bool flag(const YAML::Node& n, const char* what) {
    bool b;
    if (!n.IsScalar() || !toBool(n.Scalar(), b))
        refuse(n, std::string(what) + " wants true or false, not " + show(n));
    return b;
}

std::string text(const YAML::Node& n, const char* what) {
    if (!n.IsScalar()) refuse(n, std::string(what) + " wants a plain value, not " + show(n));
    return n.Scalar();
}

namespace {
template <int N>
glm::vec<N, float> vector(const YAML::Node& n, const char* what, const char* form) {
    // The length is checked before any element is read, so n[k] below always exists. A bad element
    // is then refused by number, with that element's own line.
    if (!n.IsSequence() || n.size() != N)
        refuse(n, std::string(what) + " wants " + form + ", not " + show(n));
    glm::vec<N, float> v;
    for (int k = 0; k < N; ++k) v[k] = number(n[k], what);
    return v;
}
}  // namespace

glm::vec3 vec3(const YAML::Node& n, const char* what) { return vector<3>(n, what, "[x, y, z]"); }
glm::vec4 vec4(const YAML::Node& n, const char* what) { return vector<4>(n, what, "[r, g, b, a]"); }

void onlyKeys(const YAML::Node& map, const std::vector<std::string>& allowed,
              const std::string& step) {
    if (!map.IsMap()) refuse(map, step + " wants a map, not " + show(map));
    for (auto it = map.begin(); it != map.end(); ++it) {
        const std::string k = it->first.IsScalar() ? it->first.Scalar() : show(it->first);
        bool known = false;
        std::string list;
        for (const std::string& a : allowed) {
            // The loop runs on after a match, because a refusal has to list every allowed key.
            known = known || k == a;
            list += (list.empty() ? "" : ", ") + a;
        }
        if (!known) refuse(it->first, step + " has no key '" + k + "' (it knows " + list + ")");
    }
}

}  // namespace sp
