/*
 * Checks generated meshes by geometry instead of by stored vertex lists. Most tests compute a
 * normal from each triangle's winding and compare it with a direction known to point outward, or
 * with the stored vertex normals, so a flipped triangle or a wrong normal shows up as a dot
 * product of the wrong sign. The later tests cover meshes built from raw lists, normal averaging,
 * and sections swept along a Spline, where a vertex index is turned back into a position on the
 * curve.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshShapes.h"

namespace sp {
namespace {

// Crosses the two edges leaving the first corner, in index order. The result is not normalised:
// its length is twice the triangle's area, and zero for a degenerate one. For corners
// (-0.5,-0.5,0), (-0.5,0.5,0), (0.5,0.5,0) the edges are (0,1,0) and (1,1,0), giving (0,0,-1).
glm::vec3 faceNormal(const Mesh& m, std::size_t tri) {
    const auto& t = m.triangles();
    const auto& v = m.vertices();
    return glm::cross(v[t[tri * 3 + 1]] - v[t[tri * 3]], v[t[tri * 3 + 2]] - v[t[tri * 3]]);
}

// Half sizes about the origin, so the capsule's y of 1 means it is 2 tall. The test compares x and
// y only.
struct ShapeCase {
    const char* name;
    glm::vec3 halfExtents;
};

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

// Every face of a closed convex shape winds clockwise seen from outside, so its geometric
// normal points away from the centre, agrees with the stored vertex normals, and the whole
// shape fills the size the primitive promises.
TEST_P(Shapes, FacesLookOutwardAndFitTheirSize) {
    auto m = shapes::byName(GetParam().name);
    ASSERT_TRUE(m);
    std::string error;
    // Validated before the loop below uses the triangle indices to reach into the vertex and
    // normal arrays.
    ASSERT_TRUE(m->validate(error)) << error;
    ASSERT_GT(m->triangleCount(), 0u);
    ASSERT_EQ(m->normals().size(), m->vertices().size());
    const auto& t = m->triangles();
    for (std::size_t i = 0; i < m->triangleCount(); ++i) {
        glm::vec3 f = faceNormal(*m, i);
        ASSERT_GT(glm::length(f), 0) << "degenerate face " << i;
        glm::vec3 centroid =
            (m->vertices()[t[i * 3]] + m->vertices()[t[i * 3 + 1]] + m->vertices()[t[i * 3 + 2]]) /
            3.0f;
        // The centroid can stand in for the outward direction only because these shapes are convex
        // and centred on the origin. A shape built off-centre would need its own centre subtracted
        // first.
        EXPECT_GT(glm::dot(f, centroid), 0) << GetParam().name << " face " << i << " looks inward";
        for (int k = 0; k < 3; ++k)
            EXPECT_GT(glm::dot(f, m->normals()[t[i * 3 + k]]), 0)
                << "normal disagrees on face " << i;
    }
    EXPECT_NEAR(m->bounds().max.x, GetParam().halfExtents.x, 1e-4);
    EXPECT_NEAR(m->bounds().max.y, GetParam().halfExtents.y, 1e-4);
    EXPECT_NEAR(m->bounds().min.y, -GetParam().halfExtents.y, 1e-4);
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Closed, Shapes,
                         ::testing::Values(ShapeCase{"box", {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{"sphere", {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{"capsule", {0.5f, 1, 0.5f}},
                                           ShapeCase{"cylinder", {0.5f, 1, 0.5f}},
                                           ShapeCase{"cone", {0.5f, 0.5f, 0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Shapes, TorusFacesLookAwayFromTheTubeCentre) {
    // Faces on the inner side of a torus look towards the middle of the hole, so the centroid test
    // above would reject them. Each face is measured from the tube's axis instead. Normalising
    // (c.x, 0, c.z) lands on that axis only because the ring radius is 1: a centroid at (1.2, 0.1,
    // 0) gives ring (1, 0, 0) and outward (0.2, 0.1, 0).
    auto m = shapes::torus(1, 0.25f, 16, 8);
    const auto& t = m->triangles();
    for (std::size_t i = 0; i < m->triangleCount(); ++i) {
        glm::vec3 c =
            (m->vertices()[t[i * 3]] + m->vertices()[t[i * 3 + 1]] + m->vertices()[t[i * 3 + 2]]) /
            3.0f;
        glm::vec3 ring =
            glm::normalize(glm::vec3(c.x, 0, c.z));  // nearest point on the tube's axis
        EXPECT_GT(glm::dot(faceNormal(*m, i), c - ring), 0) << "face " << i;
    }
}

TEST(Shapes, PlaneFacesUpAndQuadFacesMinusZ) {
    auto p = shapes::plane();
    for (std::size_t i = 0; i < p->triangleCount(); ++i) EXPECT_GT(faceNormal(*p, i).y, 0);
    EXPECT_FLOAT_EQ(p->bounds().max.x, 5);
    auto q = shapes::quad();
    for (std::size_t i = 0; i < q->triangleCount(); ++i) EXPECT_LT(faceNormal(*q, i).z, 0);
    EXPECT_EQ(shapes::byName("teapot"), nullptr);
}

TEST(MeshLists, NormalsComeFromTheFacesAndBadListsAreRefused) {
    std::string error;
    // The sprite-sheet quad: triangles (0,1,2) and (2,3,0) in the XY plane.
    auto m =
        shapes::fromLists({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}},
                          {{1, 0}, {1, 1}, {0, 1}, {0, 0}}, {0, 1, 2, 2, 3, 0}, error);
    ASSERT_TRUE(m) << error;
    for (const auto& n : m->normals()) {
        EXPECT_NEAR(n.z, -1, 1e-6);
        EXPECT_NEAR(glm::length(n), 1, 1e-6);
    }
    // Three ways to be refused: an index past the three vertices, one texture coordinate for three
    // vertices, and an index count that is not a multiple of three.
    EXPECT_FALSE(shapes::fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {0, 1, 5}, error));
    EXPECT_NE(error.find("vertex 5"), std::string::npos);
    EXPECT_FALSE(shapes::fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0}}, {0, 1, 2}, error));
    EXPECT_FALSE(shapes::fromLists({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {0, 1}, error));
}

TEST(MeshLists, SharedVertexNormalIsTheAreaWeightedAverage) {
    // A big face up and a small face along +X share vertex 0; the normal leans to the big one.
    Mesh m;
    // The face (0,1,2) has the cross product (0,16,0) and the face (0,3,4) has (-1,0,0). Their sum
    // (-1,16,0) normalises to about (-0.06, 0.998, 0). Averaging unit normals would give y near
    // 0.71 and fail the 0.9 limit.
    m.setVertices({{0, 0, 0}, {0, 0, 4}, {4, 0, 0}, {0, 1, 0}, {0, 0, -1}});
    m.setTriangles({0, 1, 2, 0, 3, 4});
    m.recalculateNormals();
    glm::vec3 n = m.normals()[0];
    EXPECT_GT(n.y, 0.9f);
    EXPECT_LT(n.x, 0);  // the small face (0,3,4) faces -X
    EXPECT_NEAR(glm::length(n), 1, 1e-6);
}

TEST(Extrusion, ChannelFacesItsInsideAndTubeFacesOut) {
    Spline path({{0, 0, 0}, {0, -2, 10}, {5, -4, 20}, {5, -6, 30}});
    Extrusion channel;
    channel.section = channelSection(1.5f, 8);
    channel.samples = 30;
    auto m = extrude(path, channel);
    ASSERT_GT(m->triangleCount(), 0u);
    std::string error;
    ASSERT_TRUE(m->validate(error)) << error;
    // Every vertex normal of the channel points towards the curve it runs along.
    for (std::size_t i = 0; i < m->vertices().size(); ++i) {
        // Vertices are stored ring after ring along the curve. The whole-number division drops the
        // place within the ring and leaves the sample number, which divided by samples is the
        // curve parameter.
        float t = float(i / channel.section.size()) / channel.samples;
        glm::vec3 toAxis = path.point(t) - m->vertices()[i];
        EXPECT_GT(glm::dot(m->normals()[i], toAxis), 0) << "vertex " << i;
    }
    // Face winding agrees with the normals.
    const auto& tri = m->triangles();
    for (std::size_t f = 0; f < m->triangleCount(); ++f)
        EXPECT_GT(glm::dot(faceNormal(*m, f), m->normals()[tri[f * 3]]), 0) << "face " << f;

    Extrusion tube;
    tube.section = tubeSection(0.3f, 8);
    tube.closed = true;
    tube.samples = 20;
    auto tm = extrude(path, tube);
    // A closed section takes one more vertex per ring than it has points. Without the extra one,
    // vertices would be matched with the wrong points on the curve.
    const std::size_t ring = tube.section.size() + 1;
    for (std::size_t i = 0; i < tm->vertices().size(); ++i) {
        float t = float(i / ring) / tube.samples;
        EXPECT_LT(glm::dot(tm->normals()[i], path.point(t) - tm->vertices()[i]), 0)
            << "vertex " << i;
    }
    // Texture v runs along the curve in metres.
    EXPECT_NEAR(tm->uv().back().y, path.length(), path.length() * 0.02f);
}

TEST(Extrusion, SplinePassesThroughItsPoints) {
    Spline s({{0, 0, 0}, {1, 2, 3}, {4, 0, 1}});
    EXPECT_NEAR(glm::length(s.point(0) - glm::vec3(0)), 0, 1e-5);
    // With three points there are two spans of equal parameter length, whatever their real
    // lengths, so the middle point sits at 0.5.
    EXPECT_NEAR(glm::length(s.point(0.5f) - glm::vec3(1, 2, 3)), 0, 1e-5);
    EXPECT_NEAR(glm::length(s.point(1) - glm::vec3(4, 0, 1)), 0, 1e-5);
}

}  // namespace
}  // namespace sp
