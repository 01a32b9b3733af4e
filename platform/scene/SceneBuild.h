#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Lifetime.h"

namespace sp {

class SceneObject;
class World;

// Finds the text of a template file by template name; `file` names the file in error
// messages. Returns false when there is none, and may then put in `file` the whole message
// saying why (where it looked, or that the name is ambiguous).
using TemplateSource =
    std::function<bool(std::string_view name, std::string& text, std::string& file)>;

// Templates as files `<dir>/<Name>.yaml`.
TemplateSource templatesIn(std::string dir);
// Templates as files `<root>/<folder>/<Name>.yaml`, for any of `folders`; a name found in
// two of them is refused, naming both files.
TemplateSource templatesIn(std::string root, std::vector<std::string> folders);

// Builds one scene file into dormant roots of `world`, a slice at a time, so a background
// load can spread the work over frames. Nothing runs a hook until the caller attaches the
// roots; a failed or abandoned build leaves nothing behind in the world.
class SceneBuild {
public:
    // Reads `file` from disk; it and its templates are kept cooked in cookedDir() between runs.
    SceneBuild(World& world, std::string file, TemplateSource templates);
    // Parses `text`; `file` only names it in messages.
    SceneBuild(World& world, std::string text, std::string file, TemplateSource templates);
    ~SceneBuild();
    SceneBuild(const SceneBuild&) = delete;
    SceneBuild& operator=(const SceneBuild&) = delete;

    // Does the next slice (read and parse, one root's tree, or resolving references).
    // True once finished, built or failed.
    bool step();
    // All the slices at once.
    bool run();

    bool finished() const { return state_ == State::Built || state_ == State::Failed; }
    bool failed() const { return state_ == State::Failed; }
    // "file:line:column: what is wrong", once failed. What a failed build made stays (dormant)
    // until abandon() or the build's end, so the caller can report before tearing it down.
    const std::string& error() const { return error_; }
    // Values that did not stop the load but that a component refuses (it then does nothing),
    // each "file:line:column: what is wrong"; also written to the error log.
    const std::vector<std::string>& warnings() const;
    // 0 at the start, below 0.9 while reading and building, 0.9 once built.
    float progress() const;
    // The name the file gives itself (`scene:`), or its file name without folder and suffix.
    const std::string& name() const { return name_; }

    // Hands over the built roots, in scene order; the caller attaches them.
    std::vector<SceneObject*> take();
    // Destroys whatever has been built (no hooks ran, so none run now).
    void abandon();

private:
    enum class State { Reading, Building, Resolving, Built, Failed };
    struct Impl;

    State state_ = State::Reading;
    std::string error_;
    std::string name_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sp
