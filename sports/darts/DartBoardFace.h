#pragma once
#include <memory>
#include <string_view>

#include "platform/core/Registry.h"

namespace sp {

class Mesh;

// The picture of the dart board, painted into the mesh of its object's MeshFilter when it is
// made: the twenty sectors in board order with their single, treble and double bands, the two
// bulls, and the numbers round the outside. It lies in the object's X-Y plane and faces -Z, with
// straight up along +Y; radii are in the object's own units. The 20 runs clockwise from
// `startAngle`, so the picture matches a scoring that starts its sectors there.
class DartBoardFace : public Component {
public:
    static constexpr std::string_view kTypeName = "DartBoardFace";
    static void describe(TypeBuilder<DartBoardFace>& t);

    float bull = 0.035f;
    float outerBull = 0.08f;
    float trebleInner = 0.33f;
    float trebleOuter = 0.39f;
    float doubleInner = 0.52f;
    float doubleOuter = 0.58f;
    // The edge of the board, beyond the ring of numbers.
    float rim = 0.75f;
    // Degrees clockwise from straight up where the 20 begins.
    float startAngle = 0;

    void onCreate() override;

    // The board as a mesh with its colours in the vertices.
    std::shared_ptr<Mesh> build() const;
};

}  // namespace sp
