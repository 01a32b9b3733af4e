/*
 * Builds meshes and textures from text: a one-line shape such as sphere(1, 24, 16), or a YAML file
 * describing an extrusion or a painted picture. The one-line form is checked against a table of
 * shapes before the matching builder runs. The two file parsers walk their YAML through Reader,
 * which throws its message as a std::string at the first mistake; the parser catches it, stores it
 * in `error` and returns an empty result. `error` is written only on failure, so success is judged
 * by the result.
 */
#include "platform/render/GeneratedAssets.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/Texture.h"
#include "platform/yaml/YamlDocument.h"

namespace sp {

namespace {

// Past these a measure is a mistake in the file, not a shape anyone wants: the vertex count
// grows with the square of the segments.
constexpr float kMaxExtent = 1e4f;
constexpr int kMaxSegments = 512;
constexpr int kMaxCurveSamples = 4096;
constexpr std::size_t kMaxCurvePoints = 10000;
constexpr int kMaxTextureSize = 2048;

// The rule for one number in a shape's brackets. Lengths ignore `least`: they must be above 0 and
// at most kMaxExtent.
struct Measure {
    const char* what;
    bool count;  // a whole number of segments, else a length
    int least;   // for counts
};

// The order of the measures is the order of the numbers in the brackets, and meshFromDescription
// reads them by that index.
struct ShapeSpec {
    const char* name;
    std::vector<Measure> measures;
};

// The table is built on the first call and stays in place, so pointers to its rows remain valid. A
// new shape needs a row here and a branch at the end of meshFromDescription; without the branch it
// would come out as a quad.
const std::vector<ShapeSpec>& shapeSpecs() {
    static const std::vector<ShapeSpec> specs = {
        {"box", {{"width", false, 0}, {"height", false, 0}, {"depth", false, 0}}},
        {"sphere", {{"radius", false, 0}, {"slices", true, 3}, {"stacks", true, 2}}},
        {"capsule",
         {{"radius", false, 0},
          {"height", false, 0},
          {"slices", true, 3},
          {"cap stacks", true, 1}}},
        {"cylinder", {{"radius", false, 0}, {"height", false, 0}, {"slices", true, 3}}},
        {"cone", {{"radius", false, 0}, {"height", false, 0}, {"slices", true, 3}}},
        {"torus",
         {{"radius", false, 0},
          {"tube radius", false, 0},
          {"slices", true, 3},
          {"sides", true, 3}}},
        {"plane", {{"width", false, 0}, {"depth", false, 0}, {"divisions", true, 1}}},
        {"quad", {}},
    };
    return specs;
}

// Strips spaces only, so a tab or line break stays and makes the name or number fail to match. The
// result is a view into the caller's text.
std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The number must use up the whole text: "1.5m" stops at the m and is refused. "inf" and "nan" do
// parse, so isfinite turns them away. `out` may have been written even when this returns false.
bool parseNumber(std::string_view s, float& out) {
    s = trim(s);
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

using yaml::Node;

std::string at(const std::string& source, const Node& n) {
    return yaml::where(source, n.mark()) + ": ";
}

// Reading one file; the first mistake is thrown as its message and caught at the top.
struct Reader {
    // A reference, so the Reader must not outlive the name it was made with; both parsers keep it
    // on the stack.
    const std::string& source;

    // Throws a plain std::string, not a std::exception, so only a handler for strings catches it.
    // Being noreturn, it lets the readers below carry on as if their check had passed.
    [[noreturn]] void fail(const Node& n, const std::string& what) const {
        throw at(source, n) + what;
    }

    float number(const Node& n, const char* what, float least, float most) const {
        float v = 0;
        if (!n.isScalar() || !parseNumber(n.scalar(), v))
            fail(n, std::string(what) + " wants a number");
        // Both ends are allowed. A NaN would slip through these comparisons, but parseNumber has
        // already refused it.
        if (v < least || v > most)
            fail(n, std::string(what) + " is " + n.text() + ", outside " + std::to_string(least) +
                        " to " + std::to_string(most));
        return v;
    }
    int count(const Node& n, const char* what, int least, int most) const {
        // Going through float loses nothing here, as whole numbers are exact up to 16777216 and
        // the limits in use are at most 4096. "1e2" reads as 100, while "12.5" is refused.
        const float v = number(n, what, float(least), float(most));
        if (v != std::floor(v)) fail(n, std::string(what) + " wants a whole number");
        return int(v);
    }
    // The list must hold exactly N numbers, each from -limit to limit. With N of 3 and a limit of
    // 10000, [0, 1, 20000] fails with the place of its third number.
    template <int N>
    glm::vec<N, float> vec(const Node& n, const char* what, float limit) const {
        if (!n.isSequence() || n.size() != N)
            fail(n, std::string(what) + " wants a list of " + std::to_string(N) + " numbers");
        glm::vec<N, float> v;
        for (int i = 0; i < N; ++i) v[i] = number(n[i], what, -limit, limit);
        return v;
    }
    // Alpha must be given too, as four numbers are required. Channels may run from -1000 to 1000
    // and are not clamped to 0 to 1.
    glm::vec4 colour(const Node& n, const char* what) const { return vec<4>(n, what, 1e3f); }

    // The entries of a settings map, each key one of `known`.
    std::vector<std::pair<std::string, Node>> entries(
        const Node& map, const char* what, std::initializer_list<const char*> known) const {
        if (!map.isMap()) fail(map, std::string(what) + " is a map of settings");
        std::vector<std::pair<std::string, Node>> out;
        for (std::size_t i = 0; i < map.size(); ++i) {
            const std::string key = map.key(i).text();
            bool ok = false;
            for (const char* k : known) ok = ok || key == k;
            if (!ok) {
                std::string list;
                for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
                fail(map.key(i), "unknown setting '" + key + "' of " + what + " (" + list + ")");
            }
            // Pairs keep the file's order, and the key is copied so that callers can compare it as
            // a string.
            out.emplace_back(key, map.value(i));
        }
        return out;
    }
};

// Settings may come in any order, so the required ones are checked only after the loop, and the
// curve is built last.
std::shared_ptr<Mesh> readExtrusion(const Reader& r, const Node& n) {
    Extrusion how;
    std::vector<glm::vec3> points;
    bool hasSection = false;
    for (auto& [key, v] :
         r.entries(n, "an extrusion",
                   {"points", "section", "closed", "doubleSided", "samples", "metresPerV"})) {
        if (key == "points") {
            if (!v.isSequence() || v.size() < 2 || v.size() > kMaxCurvePoints)
                r.fail(v, "points wants a list of at least two [x, y, z]");
            for (std::size_t i = 0; i < v.size(); ++i)
                points.push_back(r.vec<3>(v[i], "a point", kMaxExtent));
        } else if (key == "section") {
            hasSection = true;
            // A section is either a list of 2D points, or a map that names a ready-made profile
            // and its radius.
            if (v.isSequence()) {
                if (v.size() < 2 || v.size() > kMaxCurvePoints)
                    r.fail(v, "a section wants two points at least");
                for (std::size_t i = 0; i < v.size(); ++i)
                    how.section.push_back(r.vec<2>(v[i], "a section point", kMaxExtent));
            } else {
                float radius = 0;
                int steps = 12;
                bool channel = false, tube = false;
                for (auto& [k, s] : r.entries(v, "a section", {"channel", "tube", "steps"})) {
                    // Any key but steps is channel or tube. The comma joins two assignments into
                    // the single statement under else, so the radius is set and its kind marked
                    // together.
                    if (k == "steps")
                        steps = r.count(s, "steps", 2, kMaxSegments);
                    else
                        radius = r.number(s, "a section's radius", 1e-4f, kMaxExtent),
                        (k == "channel" ? channel : tube) = true;
                }
                // Equal flags cover both mistakes: {steps: 8} names neither profile, and {channel:
                // 1, tube: 2} names both. The profile is built after the loop because steps may
                // follow the radius.
                if (channel == tube) r.fail(v, "a section is {channel: RADIUS} or {tube: RADIUS}");
                how.section = channel ? channelSection(radius, steps) : tubeSection(radius, steps);
            }
        } else if (key == "closed" || key == "doubleSided") {
            // Only these two spellings count; other YAML forms such as "yes" or "True" are
            // refused.
            if (!v.isScalar() || (v.scalar() != "true" && v.scalar() != "false"))
                r.fail(v, key + " is true or false");
            (key == "closed" ? how.closed : how.doubleSided) = v.scalar() == "true";
        } else if (key == "samples") {
            how.samples = r.count(v, "samples", 1, kMaxCurveSamples);
        } else {
            // entries has refused unknown keys, so what is left is metresPerV. Its lower limit
            // keeps out zero and negative values.
            how.metresPerV = r.number(v, "metresPerV", 1e-4f, kMaxExtent);
        }
    }
    // A points list that was read has two entries at least, so empty means the setting was absent.
    if (points.empty()) r.fail(n, "an extrusion needs `points:`");
    if (!hasSection) r.fail(n, "an extrusion needs `section:`");
    return extrude(Spline(std::move(points)), how);
}

std::shared_ptr<Texture> readTexture(const Reader& r, const std::string& kind, const Node& n) {
    glm::vec4 a{1}, b{0.8f, 0.8f, 0.8f, 1}, color{1};
    int size = kind == "noise" || kind == "water" || kind == "disc" ? 128 : 64;
    float scale = 8;
    int count = 8, radius = 20;
    const bool twoColours = kind == "noise" || kind == "stripes" || kind == "checker";
    // Noise runs from black to white unless told otherwise; the other two-colour kinds start from
    // white and light grey.
    if (kind == "noise") a = {0, 0, 0, 1}, b = {1, 1, 1, 1};
    // A kind with nothing after it, such as "noise:", is a null node and paints with the defaults.
    if (!n.isNull()) {
        for (auto& [key, v] :
             r.entries(n, ("a " + kind + " texture").c_str(),
                       {"a", "b", "color", "size", "scale", "count", "cells", "radius"})) {
            // entries lets through the settings of every kind, so each branch also checks the
            // kind. `scale` under stripes passes entries but reaches the last branch, which
            // refuses it.
            if (key == "size")
                size = r.count(v, "size", 1, kMaxTextureSize);
            else if (key == "a" && twoColours)
                a = r.colour(v, "a");
            else if (key == "b" && twoColours)
                b = r.colour(v, "b");
            else if (key == "color" && kind == "solid")
                color = r.colour(v, "color");
            else if (key == "scale" && kind == "noise")
                scale = r.number(v, "scale", 1e-3f, 1e3f);
            else if ((key == "count" && kind == "stripes") || (key == "cells" && kind == "checker"))
                count = r.count(v, key.c_str(), 1, kMaxTextureSize);
            else if (key == "radius" && kind == "rounded")
                radius = r.count(v, "radius", 0, kMaxTextureSize);
            else
                r.fail(v, "a " + kind + " texture has no setting '" + key + "'");
        }
    }
    if (kind == "noise") return textures::noise(a, b, size, scale);
    if (kind == "stripes") return textures::stripes(a, b, size, count);
    if (kind == "checker") return textures::checker(a, b, size, count);
    if (kind == "solid") return textures::solid(color);
    if (kind == "rounded") return textures::roundedRect(size, radius);
    if (kind == "water") return textures::water(size);
    if (kind == "disc") return textures::disc(size);
    // Only "dot" gets this far, since the caller passes no other kind that is not handled above.
    return textures::softDot(size);
}

}  // namespace

std::shared_ptr<Mesh> meshFromDescription(std::string_view text, std::string& error) {
    text = trim(text);
    const std::size_t open = text.find('(');
    // With no bracket `open` is npos and substr takes the whole text, so "box" and "box()" mean
    // the same.
    const std::string_view name = trim(text.substr(0, open));
    const ShapeSpec* shape = nullptr;
    // "cube" selects the box row, and the code below goes by the row's name, so the alias needs no
    // branch of its own.
    for (const ShapeSpec& s : shapeSpecs())
        if (name == s.name || (name == "cube" && std::string_view(s.name) == "box")) shape = &s;
    if (!shape) {
        error =
            "no mesh called " + std::string(text) +
            " (box, sphere, capsule, cylinder, cone, torus, plane, quad, each with its measures in "
            "brackets if wanted, or a file in content/meshes)";
        return nullptr;
    }
    std::vector<float> v;
    if (open != std::string_view::npos) {
        if (text.back() != ')') {
            error = "mesh " + std::string(text) + " is missing its closing bracket";
            return nullptr;
        }
        // The length leaves out both brackets: "box(1, 2, 3)" has 12 characters with the bracket
        // at 3, which leaves the 7 of "1, 2, 3".
        std::string_view args = trim(text.substr(open + 1, text.size() - open - 2));
        while (!args.empty()) {
            const std::size_t comma = args.find(',');
            float f = 0;
            // An empty piece is not a number, so "1,,2" is refused; a single comma after the last
            // number just ends the loop.
            if (!parseNumber(args.substr(0, comma), f)) {
                error = "mesh " + std::string(text) + ": '" +
                        std::string(trim(args.substr(0, comma))) + "' is not a number";
                return nullptr;
            }
            v.push_back(f);
            args = comma == std::string_view::npos ? std::string_view() : args.substr(comma + 1);
        }
    }
    const std::size_t most = shape->measures.size();
    // This has to come before the next loop, which looks up a measure for each number given.
    if (v.size() > most) {
        std::string list;
        for (const Measure& m : shape->measures)
            list += (list.empty() ? "" : ", ") + std::string(m.what);
        error = "mesh " + std::string(text) + ": " + shape->name + " takes " +
                (most ? "up to " + std::to_string(most) + " numbers (" + list + ")" : "no numbers");
        return nullptr;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Measure& m = shape->measures[i];
        // sphere(1, 2) fails because slices start at 3, and sphere(1, 8.5) because they must be
        // whole. The upper limit also keeps the later conversion to int within range.
        const bool fits =
            m.count ? v[i] == std::floor(v[i]) && v[i] >= float(m.least) && v[i] <= kMaxSegments
                    : v[i] > 0 && v[i] <= kMaxExtent;
        if (!fits) {
            error = "mesh " + std::string(text) + ": the " + m.what + " is " +
                    (m.count ? "a whole number from " + std::to_string(m.least) + " to " +
                                   std::to_string(kMaxSegments)
                             : std::string("a length above 0 and at most 10000"));
            return nullptr;
        }
    }
    // Numbers are matched by position, so only trailing ones can be left out: torus(1) keeps the
    // default tube radius, slices and sides.
    auto arg = [&](std::size_t i, float fallback) { return i < v.size() ? v[i] : fallback; };
    auto whole = [&](std::size_t i, int fallback) { return i < v.size() ? int(v[i]) : fallback; };
    const std::string_view s = shape->name;
    if (s == "box") {
        // One number makes a cube, so box(2) is 2 by 2 by 2. The table only limits how many
        // numbers there may be, so two must be refused here.
        if (v.size() == 2) {
            error = "mesh " + std::string(text) +
                    ": box takes one size or three (width, height, depth)";
            return nullptr;
        }
        const float x = arg(0, 1);
        return shapes::box(v.size() == 1 ? glm::vec3(x) : glm::vec3(x, arg(1, 1), arg(2, 1)));
    }
    if (s == "sphere") return shapes::sphere(arg(0, 0.5f), whole(1, 24), whole(2, 16));
    if (s == "capsule") return shapes::capsule(arg(0, 0.5f), arg(1, 2), whole(2, 24), whole(3, 8));
    if (s == "cylinder") return shapes::cylinder(arg(0, 0.5f), arg(1, 2), whole(2, 24));
    if (s == "cone") return shapes::cone(arg(0, 0.5f), arg(1, 1), whole(2, 24));
    if (s == "torus") return shapes::torus(arg(0, 0.5f), arg(1, 0.2f), whole(2, 32), whole(3, 16));
    // Depth falls back to the width: plane(4) is 4 by 4, and plain "plane" is 10 by 10, both with
    // 10 divisions.
    if (s == "plane") return shapes::plane({arg(0, 10), arg(1, arg(0, 10))}, whole(2, 10));
    return shapes::quad();
}

std::shared_ptr<Mesh> parseMeshFile(std::string_view text, const std::string& source,
                                    std::string& error) {
    yaml::Error parseError;
    const auto doc = yaml::Document::parse(text, parseError);
    // Text that is not valid YAML is reported here with the parser's own mark; Reader reports
    // valid YAML with the wrong content.
    if (!doc) {
        error = yaml::where(source, parseError.mark) + ": " + parseError.message;
        return nullptr;
    }
    try {
        const Node root = doc->root();
        const Reader r{source};
        std::shared_ptr<Mesh> mesh;
        for (auto& [key, v] : r.entries(root, "a mesh file", {"extrude"}))
            mesh = readExtrusion(r, v);
        // Reached with no mesh when the map is empty, as any key but extrude has already failed.
        if (!mesh) r.fail(root, "a mesh file says how the mesh is made (extrude:)");
        return mesh;
    } catch (const std::string& e) {
        error = e;
    }
    return nullptr;
}

TextureFile parseTextureFile(std::string_view text, const std::string& source, std::string& error) {
    TextureFile out;
    yaml::Error parseError;
    const auto doc = yaml::Document::parse(text, parseError);
    if (!doc) {
        error = yaml::where(source, parseError.mark) + ": " + parseError.message;
        return out;
    }
    try {
        const Node root = doc->root();
        const Reader r{source};
        for (auto& [key, v] : r.entries(root, "a texture file",
                                        {"noise", "stripes", "checker", "solid", "rounded", "water",
                                         "disc", "dot", "border"})) {
            if (key == "border") {
                // One number applies to all four sides, so "border: 8" gives (8, 8, 8, 8). It may
                // stand before or after the picture.
                out.border = v.isSequence()
                                 ? r.vec<4>(v, "border", float(kMaxTextureSize))
                                 : glm::vec4(r.number(v, "border", 0, float(kMaxTextureSize)));
            } else {
                // The list of keys admits every kind, so a second picture has to be caught here:
                // noise followed by disc fails at disc.
                if (out.texture) r.fail(v, "a texture file paints one picture");
                out.texture = readTexture(r, key, v);
            }
        }
        if (!out.texture)
            r.fail(root,
                   "a texture file names the picture it paints (noise, stripes, checker, solid, "
                   "rounded, water, disc or dot)");
        return out;
    } catch (const std::string& e) {
        error = e;
    }
    // Returns a fresh value instead of `out`, so a border read before the mistake does not reach
    // the caller.
    return {};
}

}  // namespace sp
