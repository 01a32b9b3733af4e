/*
 * Checks closed splines, the meshes swept along them, and the components that turn a curve into a
 * drawn and solid object. The fixture fills in a SplineShape while its object is still detached,
 * and attaching the object builds the mesh; a field changed after that takes effect through
 * Rebuild. The resulting mesh is then examined face by face, through its bounds, or by casting
 * rays at the collider. Shapes that cannot be built are recognised by a missing mesh and an error
 * line in the log.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshFilterCollider.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/SplineShape.h"

namespace sp {
namespace {

TEST(ClosedSpline, RunsBackToItsStartSmoothly) {
    const Spline loop({{10, 0, 0}, {0, 0, 10}, {-10, 0, 0}, {0, 0, -10}}, true);
    ASSERT_TRUE(loop.closed());
    EXPECT_LT(glm::distance(loop.point(0), loop.point(1)), 1e-4f);
    EXPECT_GT(glm::dot(loop.tangent(0), loop.tangent(1)), 0.9999f);
    // Closing the curve adds a span from the last point to the first, so four points make four
    // spans and the second point lies at a quarter.
    EXPECT_LT(glm::distance(loop.point(0.25f), glm::vec3(0, 0, 10)), 1e-4f);
    // A round loop through four points stays near the circle between them.
    EXPECT_NEAR(glm::length(loop.point(0.125f)), 10, 1.2f);
    EXPECT_FALSE(Spline({{0, 0, 0}, {1, 0, 0}}, true).closed());  // two points make no loop
}

TEST(ClosedSpline, ASweptLoopMeetsItselfWithoutAStepEvenWhereItTwists) {
    // A closed track that climbs, turns and comes back: parallel frames come home turned.
    const Spline track({{0, 0, 0}, {20, 4, 0}, {30, 12, 15}, {10, 2, 30}, {-10, 8, 15}}, true);
    Extrusion how;
    how.section = {{-0.7f, -0.2f}, {-0.7f, 0}, {0.7f, 0}, {0.7f, -0.2f}};
    how.closed = true;
    how.samples = 80;
    auto m = extrude(track, how);
    // Four section points and the repeated one make rings of 5 vertices. With 80 samples the last
    // ring starts at vertex 400, and each of its corners must land on the same corner of the first
    // ring, not merely somewhere on its outline.
    const std::size_t ring = how.section.size() + 1;
    const auto& v = m->vertices();
    for (std::size_t i = 0; i < ring; ++i)
        EXPECT_LT(glm::distance(v[i], v[std::size_t(how.samples) * ring + i]), 1e-3f)
            << "corner " << i;
}

class Shape : public ::testing::Test {
protected:
    // Starts with an empty log, and keeps the errors that these tests provoke out of the output.
    Shape() {
        log().clear();
        log().setEcho(false);
    }
    // The order matters: the other components are added and the fields set before attach, so the
    // first build already sees them. Callers that need other values for closed, width or height
    // must set them and call Rebuild.
    SplineShape* shape(std::vector<glm::vec3> points, const std::string& section,
                       bool collider = false) {
        SceneObject* o = world.createDetached("Shape");
        o->addComponent<MeshFilter>();
        if (collider) o->addComponent<MeshCollider>();
        auto* s = o->addComponent<SplineShape>();
        s->points = std::move(points);
        s->section = section;
        s->width = 2;
        s->height = 1;
        world.attach(*o);
        return s;
    }
    World world;
    // Declared after world because its initialiser uses it; members are built in the order they
    // are declared.
    PhysicsWorld& physics = world.addSystem<PhysicsWorld>();
};

TEST_F(Shape, AWallStandsOnItsCurveClosedAtBothEndsAndStopsWhatHitsIt) {
    SplineShape* s = shape({{0, 0, 0}, {0, 0, 10}}, "wall", true);
    ASSERT_TRUE(s->mesh());
    const Bounds& b = s->mesh()->bounds();
    EXPECT_NEAR(b.min.x, -1, 1e-3f);
    EXPECT_NEAR(b.max.x, 1, 1e-3f);
    EXPECT_NEAR(b.min.y, 0, 1e-3f);
    EXPECT_NEAR(b.max.y, 1, 1e-3f);
    EXPECT_EQ(s->object().getComponent<MeshFilter>()->mesh, s->mesh());
    // Every face looks away from the wall's middle line, end caps included.
    const auto& v = s->mesh()->vertices();
    const auto& t = s->mesh()->triangles();
    int caps = 0;
    for (std::size_t f = 0; f + 2 < t.size(); f += 3) {
        const glm::vec3 a = v[t[f]], c1 = v[t[f + 1]], c2 = v[t[f + 2]];
        const glm::vec3 n = glm::cross(c1 - a, c2 - a);
        const glm::vec3 mid = (a + c1 + c2) / 3.0f;
        // The nearest point on the wall's middle line, kept half a metre inside each end. For a
        // cap at z = 0 this gives z = 0.5, so the offset to the face has a z of -0.5 and agrees
        // with an outward normal. Without the clamp that offset would have no z and the dot
        // product would be 0.
        const glm::vec3 inside(0, 0.5f, glm::clamp(mid.z, 0.5f, 9.5f));
        // A triangle without area has no direction, and normalising it below would divide by zero.
        if (glm::length(n) < 1e-9f) continue;
        EXPECT_GT(glm::dot(n, mid - inside), 0) << "face " << f / 3;
        caps += std::abs(glm::normalize(n).z) > 0.99f;
    }
    EXPECT_GE(caps, 4);  // two triangles at each end
    RaycastHit hit;
    // No world step comes between attaching and this ray, so the collider must already hold the
    // swept mesh. The ray meets the side at x = -1, half the width of 2.
    ASSERT_TRUE(physics.raycast({-5, 0.5f, 5}, {1, 0, 0}, hit, 10));
    EXPECT_NEAR(hit.point.x, -1, 1e-3f);
}

TEST_F(Shape, ARibbonLiesUnderItsCurveAndALoopHasNoEnds) {
    SplineShape* s = shape({{20, 0, 0}, {0, 0, 20}, {-20, 0, 0}, {0, 0, -20}}, "ribbon");
    s->closed = true;
    s->height = 0.05f;
    s->Rebuild();
    ASSERT_TRUE(s->mesh());
    EXPECT_NEAR(s->mesh()->bounds().max.y, 0, 1e-3f);
    EXPECT_NEAR(s->mesh()->bounds().min.y, -0.05f, 1e-3f);
    // The curve reaches x = 20 and half the width of 2 adds 1. The wide tolerance allows for the
    // curve bulging between its points.
    EXPECT_NEAR(s->mesh()->bounds().max.x, 21, 0.5f);
    std::string error;
    EXPECT_TRUE(s->mesh()->validate(error)) << error;
}

TEST_F(Shape, FieldsThatMakeNoShapeAreReportedNamingTheObject) {
    struct Case {
        std::vector<glm::vec3> points;
        std::string section;
        float width;
        const char* why;
    };
    const Case cases[] = {
        {{{0, 0, 0}}, "wall", 1, "at least two points"},
        {{{0, 0, 0}, {0, 0, 1}}, "zigzag", 1, "no section called 'zigzag'"},
        {{{0, 0, 0}, {0, 0, 1}}, "tube", 0, "width must be positive"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so an error from the case before cannot satisfy this one.
        log().clear();
        SplineShape* s = shape(c.points, c.section);
        s->width = c.width;
        // The object was attached with a width of 2, so the zero width is first seen here. A
        // failed rebuild must leave no mesh, not the one from before.
        s->Rebuild();
        EXPECT_FALSE(s->mesh());
        bool said = false;
        // The level, the object's name and the reason must all be found in the same log line.
        for (const LogLine& l : log().lines())
            said = said || (l.level == LogLevel::Error &&
                            l.text.find("SplineShape of Shape") != std::string::npos &&
                            l.text.find(c.why) != std::string::npos);
        EXPECT_TRUE(said) << c.why;
    }
}

TEST_F(Shape, AFilterColliderStopsRaysWhereTheMeshIsDrawn) {
    SceneObject* hill = world.createDetached("Hill");
    // The unit sphere's radius of 0.5 times the y scale of 8 puts the top at 4. A collider that
    // ignored the object's scale would be hit at 0.5.
    hill->transform().setLocalScale({20, 8, 20});
    hill->addComponent<MeshFilter>()->mesh = shapes::sphere();
    hill->addComponent<MeshCollider>();
    hill->addComponent<MeshFilterCollider>();
    world.attach(*hill);
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 20, 0}, {0, -1, 0}, hit, 40));
    EXPECT_NEAR(hit.point.y, 4, 0.05f);  // the top of a 8 m tall ball
}

}  // namespace
}  // namespace sp
