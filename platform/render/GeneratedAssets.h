#pragma once
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace sp {

class Mesh;
class Texture;

// Meshes and textures made by our own code, described in data so scene and material files can
// ask for them by name.

// A shape with its measures, as scene files name a mesh: "sphere(0.5, 16, 10)" is
// shapes::sphere(0.5, 16, 10). Trailing numbers may be left out (the shape's defaults):
// box(x, y, z) or box(size), sphere(radius, slices, stacks), capsule(radius, height, slices,
// cap stacks), cylinder(radius, height, slices), cone(radius, height, slices), torus(radius,
// tube radius, slices, sides), plane(width, depth, divisions), quad(). A plain shape name
// works too. Nothing (and `error` says why) for anything else.
std::shared_ptr<Mesh> meshFromDescription(std::string_view text, std::string& error);

// A mesh file, content/meshes/NAME.yaml: a cross-section swept along a curve,
//   extrude:
//     points: [[x, y, z], ...]            # the curve passes through each, two at least
//     section: {channel: RADIUS, steps: N} # or {tube: RADIUS, steps: N}, or [[x, y], ...]
//     closed: false                        # joins the section's last point to its first
//     doubleSided: false
//     samples: 64                          # steps along the curve
//     metresPerV: 1
// `source` names the file in messages ("source:line:column: what").
std::shared_ptr<Mesh> parseMeshFile(std::string_view text, const std::string& source,
                                    std::string& error);

// A texture file, content/textures/NAME.yaml: one picture our code paints, with its settings,
//   noise: {a: COLOUR, b: COLOUR, size: 128, scale: 8}
//   stripes: {a: COLOUR, b: COLOUR, size: 64, count: 8}
//   checker: {a: COLOUR, b: COLOUR, size: 64, cells: 8}
//   solid: {color: COLOUR}
//   rounded: {size: 64, radius: 20}
//   water: {size: 128} | disc: {size: 128} | dot: {size: 64}
// and, for sprites cut from it that are drawn sliced, `border: PIXELS` (or [left, bottom,
// right, top]).
struct TextureFile {
    std::shared_ptr<Texture> texture;
    glm::vec4 border{0};
};
TextureFile parseTextureFile(std::string_view text, const std::string& source, std::string& error);

}  // namespace sp
