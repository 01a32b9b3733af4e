/*
 * Uploads a finished UI draw list and issues one indexed draw per non-empty batch, over whatever
 * the frame already holds. init() must succeed before the first draw(): it builds the program and
 * ties the vertex layout and both buffers to one vertex array, which draw() rebinds. Batches go
 * out in list order, so later ones cover earlier ones.
 */
#include "platform/render/gl/GlUiPainter.h"

#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlShaders.h"

namespace sp::gl {

GlUiPainter::~GlUiPainter() {
    // The three objects are made together, so a zero vao_ means there is nothing to delete.
    if (!vao_) return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

bool GlUiPainter::init(std::string& error) {
    const GlslTarget t = currentTarget();
    if (!program_.build(withHeader(kUiVertex, t), withHeader(kUiFragment, t), error)) {
        error = "UI program: " + error;
        return false;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The index buffer binding is part of the vertex array's state, so this must come after
    // binding vao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    return true;
}

int GlUiPainter::draw(const UiDrawList& list, glm::ivec2 drawable, GlRenderer& textures) {
    if (list.indices.empty()) return 0;
    glViewport(0, 0, drawable.x, drawable.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 * 0.5 =
    // 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    program_.set("uScreen", glm::vec2(drawable));
    program_.set("uTex", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, list.vertices.size() * sizeof(UiVertex), list.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, list.indices.size() * 4, list.indices.data(),
                 GL_STREAM_DRAW);
    int calls = 0;
    for (const UiBatch& b : list.batches) {
        if (b.indexCount == 0) continue;
        glBindTexture(GL_TEXTURE_2D, textures.texture(b.texture));
        program_.set("uAlphaOnly", b.glyphs ? 1 : 0);
        // The offset is in bytes, four per index: firstIndex 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(std::size_t(b.firstIndex) * 4));
        ++calls;
    }
    glBindVertexArray(0);
    // Only the depth test is put back; blending, culling and the viewport stay as set above.
    glEnable(GL_DEPTH_TEST);
    return calls;
}

}  // namespace sp::gl
