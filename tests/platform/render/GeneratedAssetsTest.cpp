/*
 * Checks that meshes and textures can be made from short text, either a one-line shape description
 * or a small YAML document, and that mistakes come back as readable messages. Good input is
 * compared with the result of calling the shape functions directly, so the tests do not repeat any
 * geometry. Bad input must return nothing and fill the error string passed in, which is matched by
 * a fragment rather than in full. The document parsers receive the text itself, and the file name
 * is used in the error position.
 */
#include "platform/render/GeneratedAssets.h"

#include <gtest/gtest.h>

#include "platform/render/Mesh.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/Texture.h"

namespace sp::test {
namespace {

// The same vertices as the shape made directly: the description reached the right call with
// the right numbers, defaults where left out.
struct ShapeCase {
    const char* text;
    // A plain function pointer is enough because the lambdas below capture nothing. The shape is
    // built only when the test runs, not when the case is listed.
    std::shared_ptr<Mesh> (*direct)();
};

class MeshDescriptions : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshDescriptions, MakeTheShapeWithThoseMeasures) {
    std::string error;
    auto m = meshFromDescription(GetParam().text, error);
    // Stops here on failure, since the next line dereferences the mesh.
    ASSERT_TRUE(m) << error;
    // Compares the vertices exactly, with no tolerance, so a number read slightly differently or a
    // wrong default would fail.
    EXPECT_EQ(m->vertices(), GetParam().direct()->vertices()) << GetParam().text;
}

// The cases cover a bare name, an empty pair of brackets, missing trailing numbers and stray
// spaces. Short forms expand: box(3) is a cube with edges of 3, and plane(60) is a square of 60 by
// 60.
INSTANTIATE_TEST_SUITE_P(
    All, MeshDescriptions,
    ::testing::Values(ShapeCase{"box", [] { return shapes::box(); }},
                      ShapeCase{"box(2.2, 0.04, 30)",
                                [] {
                                    return shapes::box({2.2f, 0.04f, 30});
                                }},
                      ShapeCase{"box(3)", [] { return shapes::box(glm::vec3(3)); }},
                      ShapeCase{"sphere(0.5, 16, 10)", [] { return shapes::sphere(0.5f, 16, 10); }},
                      ShapeCase{" torus( 0.9 , 0.28 ) ", [] { return shapes::torus(0.9f, 0.28f); }},
                      ShapeCase{"capsule(0.5, 2, 12, 4)",
                                [] { return shapes::capsule(0.5f, 2, 12, 4); }},
                      ShapeCase{"cone(0.7, 1.6, 10)", [] { return shapes::cone(0.7f, 1.6f, 10); }},
                      ShapeCase{"plane(60, 40, 12)",
                                [] {
                                    return shapes::plane({60, 40}, 12);
                                }},
                      ShapeCase{"plane(60)",
                                [] {
                                    return shapes::plane({60, 60});
                                }},
                      ShapeCase{"quad()", [] { return shapes::quad(); }}));

struct BadDescription {
    const char* text;
    // A fragment that must occur somewhere in the message, so the wording around it may change
    // freely.
    const char* says;
};

class BadMeshDescriptions : public ::testing::TestWithParam<BadDescription> {};

TEST_P(BadMeshDescriptions, AreRefusedSayingWhy) {
    std::string error;
    EXPECT_FALSE(meshFromDescription(GetParam().text, error));
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// The cases run from the form of the text (unknown name, missing bracket, not a number) to how
// many numbers a shape takes and the range of each. The word nan needs its own case because common
// C number parsing accepts it as a value.
INSTANTIATE_TEST_SUITE_P(
    All, BadMeshDescriptions,
    ::testing::Values(BadDescription{"teapot", "no mesh called teapot (box, sphere"},
                      BadDescription{"sphere(0.5, 16", "missing its closing bracket"},
                      BadDescription{"sphere(0.5, many)", "'many' is not a number"},
                      BadDescription{"sphere(1, 2, 3, 4)",
                                     "sphere takes up to 3 numbers (radius, slices, stacks)"},
                      BadDescription{"quad(1)", "quad takes no numbers"},
                      BadDescription{"box(1, 2)", "box takes one size or three"},
                      BadDescription{"sphere(-1)", "the radius is a length above 0"},
                      BadDescription{"sphere(1, 2.5)",
                                     "the slices is a whole number from 3 to 512"},
                      BadDescription{"torus(1, 0.2, 100000)", "a whole number from 3 to 512"},
                      BadDescription{"plane(nan)", "'nan' is not a number"}));

// The same extrusion is described twice, once as text and once as an Extrusion filled in by hand.
// Equal vertices show that the points, section, sidedness and sample count all arrived.
TEST(MeshFile, SweepsItsSectionAlongTheCurve) {
    std::string error;
    auto m = parseMeshFile(R"(
extrude:
  points: [[0, 4, 0], [0, 2, 4], [0, 0, 8]]
  section: {channel: 0.8, steps: 10}
  doubleSided: true
  samples: 20
)",
                           "slide.yaml", error);
    ASSERT_TRUE(m) << error;
    Extrusion how;
    how.section = channelSection(0.8f, 10);
    how.doubleSided = true;
    how.samples = 20;
    EXPECT_EQ(m->vertices(), extrude(Spline({{0, 4, 0}, {0, 2, 4}, {0, 0, 8}}), how)->vertices());
}

// Positions count from 1. A bad value is reported where the value starts: in the first case two
// spaces and "points: " fill ten columns, so the list is at 11. An unknown setting is reported at
// its key, as twist is at column 3.
TEST(MeshFile, MistakesNameTheirLineAndColumn) {
    const std::pair<const char*, const char*> cases[] = {
        {"extrude:\n  points: [[0, 0, 0]]\n  section: {tube: 1}\n",
         "m.yaml:2:11: points wants a list of at least two"},
        {"extrude:\n  points: [[0, 0, 0], [1, 1, 1]]\n",
         "m.yaml:2:3: an extrusion needs `section:`"},
        {"extrude:\n  points: [[0, 0, 0], [1, 1, 1]]\n  section: {tube: 1, channel: 1}\n",
         "m.yaml:3:12: a section is {channel: RADIUS} or {tube: RADIUS}"},
        {"extrude:\n  points: [[0, 0, 0], [1, 1, 1]]\n  section: {tube: 1}\n  samples: 1e9\n",
         "m.yaml:4:12: samples is"},
        {"extrude:\n  points: [[0, 0, 0], [1, 1, 1]]\n  section: {tube: 1}\n  twist: 3\n",
         "m.yaml:4:3: unknown setting 'twist' of an extrusion"},
        {"spin: {}\n", "m.yaml:1:1: unknown setting 'spin' of a mesh file (extrude)"},
    };
    for (const auto& [text, says] : cases) {
        std::string error;
        // The text is printed on failure because the loop would otherwise not show which case went
        // wrong.
        EXPECT_FALSE(parseMeshFile(text, "m.yaml", error)) << text;
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
}

TEST(TextureFile, PaintsItsPictureAndCarriesTheSpritesBorder) {
    std::string error;
    TextureFile f = parseTextureFile(
        "stripes: {a: [1, 0, 0, 1], b: [0, 0, 1, 1], size: 8, count: 2}\nborder: 3\n", "t.yaml",
        error);
    ASSERT_TRUE(f.texture) << error;
    EXPECT_EQ(f.texture->width(), 8);
    // Colours are written from 0 to 1 and stored as bytes, so 1 becomes 255. The leftmost pixel
    // has colour a and the rightmost colour b.
    EXPECT_EQ(f.texture->pixel(0, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(f.texture->pixel(7, 0), glm::u8vec4(0, 0, 255, 255));
    // A single border number applies to all four sides.
    EXPECT_EQ(f.border, glm::vec4(3));

    // A list of four keeps its order, one number to a side, and the border is independent of which
    // picture is painted.
    f = parseTextureFile("rounded: {size: 96, radius: 36}\nborder: [40, 10, 40, 10]\n", "t.yaml",
                         error);
    ASSERT_TRUE(f.texture) << error;
    EXPECT_EQ(f.texture->width(), 96);
    EXPECT_EQ(f.border, glm::vec4(40, 10, 40, 10));
}

TEST(TextureFile, MistakesNameTheirLineAndColumn) {
    const std::pair<const char*, const char*> cases[] = {
        {"border: 4\n", "t.yaml:1:1: a texture file names the picture it paints"},
        {"noise: {}\nstripes: {}\n", "t.yaml:2:10: a texture file paints one picture"},
        {"noise: {count: 3}\n", "t.yaml:1:16: a noise texture has no setting 'count'"},
        {"checker: {size: 100000}\n", "t.yaml:1:17: size is 100000"},
        {"solid: {color: [1, 0]}\n", "t.yaml:1:16: color wants a list of 4 numbers"},
        {"marble: {}\n", "t.yaml:1:1: unknown setting 'marble' of a texture file"},
    };
    for (const auto& [text, says] : cases) {
        std::string error;
        // The result is a struct rather than a pointer, so failure is read from its empty texture.
        EXPECT_FALSE(parseTextureFile(text, "t.yaml", error).texture) << text;
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace sp::test
