#pragma once
#include <epoxy/gl.h>

#include <string>

#include "platform/render/gl/GlProgram.h"
#include "platform/render/ui/UiDrawList.h"

namespace sp::gl {

class GlRenderer;

// Draws a UI draw list over the frame: blended, no depth, textures through the renderer's
// cache.
class GlUiPainter {
public:
    GlUiPainter() = default;
    ~GlUiPainter();
    GlUiPainter(const GlUiPainter&) = delete;
    GlUiPainter& operator=(const GlUiPainter&) = delete;

    bool init(std::string& error);
    // Returns the number of draw calls.
    int draw(const UiDrawList& list, glm::ivec2 drawable, GlRenderer& textures);

private:
    Program program_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace sp::gl
