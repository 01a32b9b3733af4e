/*
 * Builds a scene file into dormant roots, then swaps them for the objects already in the world.
 * loadSceneNow and loadFileNow build whole and switch on the spot, while loadScene leaves a
 * request and loadSceneAsync a build in pending_, both served by endOfFrame. Each route reaches
 * switchTo after its build has succeeded, so a bad file leaves the running scene in place. One
 * background load exists at a time, and dropPending ends it when another load takes over.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unordered_set>

#include "platform/core/DataFolders.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/SceneBuild.h"
#include "platform/yaml/YamlDocument.h"

namespace sp {

// The handle is shared with the caller of loadSceneAsync, so the outcome can still be read after
// this is gone.
struct SceneManager::Pending {
    std::shared_ptr<SceneLoad> handle;
    std::unique_ptr<SceneBuild> build;
};

SceneManager* sceneManager() {
    World* w = World::current();
    return w ? w->system<SceneManager>() : nullptr;
}

std::string defaultScenesDir() { return scenesDir(); }

SceneManager::SceneManager(World& world, std::string scenesDir)
    : world_(world), dir_(std::move(scenesDir)) {
    readBuildList();
    readTemplateFolders();
}

// Defined here because destroying pending_ needs the complete Pending and SceneBuild types, which
// the header only declares.
SceneManager::~SceneManager() = default;

// False means the list as a whole was unusable and buildList_ stays empty; a bad single entry is
// logged and skipped, and the result is still true.
bool SceneManager::readBuildList() {
    const std::string file = dir_ + "/BuildList.yaml";
    buildList_.clear();
    std::string text;
    if (!yaml::readFile(file, text)) {
        logError("cannot read the build list " + file);
        return false;
    }
    yaml::Error error;
    auto doc = yaml::Document::parse(text, error);
    if (!doc) {
        logError(yaml::where(file, error.mark) + ": " + error.message);
        return false;
    }
    const yaml::Node list = doc->root();
    if (!list.isSequence()) {
        logError(yaml::where(file, list.mark()) +
                 ": the build list is a list of scene names or {name, file}");
        return false;
    }
    for (const yaml::Node e : list) {
        SceneEntry entry;
        if (e.isScalar()) {
            entry.name = e.text();
            entry.file = entry.name + ".yaml";
        } else if (e.isMap() && e["name"].isScalar()) {
            entry.name = e["name"].text();
            entry.file = e["file"].isScalar() ? e["file"].text() : entry.name + ".yaml";
        } else {
            logError(yaml::where(file, e.mark()) +
                     ": a build list entry is a scene name or {name, file}");
            continue;
        }
        // With dir_ "scenes", the entry Beach becomes scenes/Beach.yaml, while a file given as
        // /tmp/b.yaml is kept as it is.
        if (entry.file.empty() || entry.file.front() != '/') entry.file = dir_ + "/" + entry.file;
        // The first entry of a name wins. The local variable hides the method, hence this->.
        if (this->entry(entry.name)) {
            logError(yaml::where(file, e.mark()) + ": scene '" + entry.name + "' is listed twice");
            continue;
        }
        buildList_.push_back(std::move(entry));
    }
    return true;
}

// Each failure returns before the final assignment, so the default folder stays; a valid but empty
// list does replace it, with no folders at all.
void SceneManager::readTemplateFolders() {
    const std::string file = dir_ + "/TemplateFolders.yaml";
    if (!std::filesystem::exists(file)) return;
    std::string text;
    yaml::Error error;
    std::shared_ptr<const yaml::Document> doc;
    if (!yaml::readFile(file, text)) {
        logError("cannot read the template folders " + file);
        return;
    }
    if (!(doc = yaml::Document::parse(text, error))) {
        logError(yaml::where(file, error.mark) + ": " + error.message);
        return;
    }
    const yaml::Node list = doc->root();
    if (!list.isSequence()) {
        logError(yaml::where(file, list.mark()) +
                 ": the template folders are a list of folder names");
        return;
    }
    std::vector<std::string> folders;
    for (const yaml::Node e : list) {
        const std::string folder = e.text();
        if (folder.empty() || folder.front() == '/' || folder.find("..") != std::string::npos) {
            logError(yaml::where(file, e.mark()) +
                     ": a template folder is a folder name inside the scenes folder");
            continue;
        }
        folders.push_back(folder);
    }
    templateFolders_ = std::move(folders);
}

const SceneEntry* SceneManager::entry(std::string_view name) const {
    for (const auto& e : buildList_)
        if (e.name == name) return &e;
    return nullptr;
}

std::string SceneManager::startScene() const {
    return buildList_.empty() ? std::string() : buildList_.front().name;
}

std::unique_ptr<SceneBuild> SceneManager::makeBuild(const std::string& file) const {
    return std::make_unique<SceneBuild>(world_, file, templatesIn(dir_, templateFolders_));
}

// The name is looked up at the end of the frame, so an unknown one is reported then and not to
// this caller.
void SceneManager::loadScene(std::string_view name) {
    requested_ = std::string(name);
    hasRequest_ = true;
}

std::shared_ptr<const SceneLoad> SceneManager::loadSceneAsync(std::string_view name) {
    auto handle = std::make_shared<SceneLoad>();
    handle->name_ = std::string(name);
    const SceneEntry* e = entry(name);
    if (!e) {
        handle->error_ = "no scene named '" + std::string(name) + "' in the build list";
        logError(handle->error_);
        return handle;
    }
    // Comes after the lookup, so asking for an unknown scene does not cancel a load under way.
    dropPending("replaced by a load of '" + std::string(name) + "'");
    pending_ = std::make_unique<Pending>();
    pending_->handle = handle;
    pending_->build = makeBuild(e->file);
    return handle;
}

void SceneManager::dropPending(const std::string& why) {
    if (!pending_) return;
    pending_->build->abandon();
    pending_->handle->error_ = why;
    pending_.reset();
}

bool SceneManager::loadSceneNow(std::string_view name) {
    const SceneEntry* e = entry(name);
    if (!e) {
        logError("no scene named '" + std::string(name) + "' in the build list");
        return false;
    }
    const std::string sceneName = e->name;
    auto build = makeBuild(e->file);
    if (!build->run()) {
        logError("scene '" + sceneName + "' not loaded: " + build->error());
        build->abandon();
        return false;
    }
    // Dropped after the build succeeded, so a failed load leaves the background one running, and
    // before the switch, so a load started by a hook during it is kept.
    dropPending("replaced by a load of '" + sceneName + "'");
    switchTo(build->take(), sceneName);
    return true;
}

bool SceneManager::loadFileNow(const std::string& file) {
    auto build = makeBuild(file);
    if (!build->run()) {
        logError("scene file not loaded: " + build->error());
        build->abandon();
        return false;
    }
    dropPending("replaced by a load of " + file);
    switchTo(build->take(), build->name());
    return true;
}

void SceneManager::switchTo(const std::vector<SceneObject*>& roots, const std::string& name) {
    // Destroy hooks may make objects of their own; those go too, within a few rounds.
    const std::unordered_set<const SceneObject*> incoming(roots.begin(), roots.end());
    // If destroying A makes B, round 0 removes A, round 1 removes B and round 2 finds nothing. The
    // limit stops hooks that keep making objects from looping forever; what is left after eight
    // rounds stays.
    for (int round = 0; round < 8; ++round) {
        std::vector<Ref<SceneObject>> old;
        for (const auto& r : world_.roots())
            if (!r->survives() && !incoming.contains(r.get())) old.emplace_back(r.get());
        if (old.empty()) break;
        // Held as references because destroying one root may take a later one in the list with it.
        for (auto& r : old)
            if (SceneObject* o = r.get()) world_.destroyImmediate(*o);
    }
    // Changed between the two halves: destroy hooks still see the old scene as active, create
    // hooks the new one.
    activeId_ = nextId_++;
    active_ = name;
    world_.setCurrentScene(activeId_);
    std::vector<Ref<SceneObject>> fresh(roots.begin(), roots.end());
    // All roots get their id before the first is attached, so a create hook that looks at a later
    // root finds it already numbered.
    for (auto& r : fresh)
        if (SceneObject* o = r.get()) o->setSceneId(activeId_);
    // A create hook may destroy or re-parent a later root; the references notice.
    for (auto& r : fresh)
        if (SceneObject* o = r.get()) world_.attach(*o);
}

// A request goes first and the background load gets no slice that frame; if the request fails, the
// load goes on in the next.
void SceneManager::endOfFrame() {
    if (hasRequest_) {
        // Cleared before loading, so a loadScene call from a hook during the switch is kept for
        // the next frame's end.
        hasRequest_ = false;
        std::string name = std::move(requested_);
        loadSceneNow(name);
        return;
    }
    if (!pending_) return;
    SceneBuild& build = *pending_->build;
    if (build.finished()) {
        // Built at the end of the last frame, so the bar could show it full for a frame.
        auto p = std::move(pending_);
        // pending_ is already empty here, so a hook may start a new background load; p keeps the
        // build and handle alive meanwhile. The handle turns done after the switch, so create
        // hooks still see it unfinished.
        switchTo(build.take(), p->handle->name_);
        p->handle->progress_ = 1;
        p->handle->done_ = true;
        return;
    }
    if (sliceHook_) sliceHook_();
    build.step();
    if (build.failed()) {
        logError("scene '" + pending_->handle->name_ + "' not loaded: " + build.error());
        pending_->handle->error_ = build.error();
        build.abandon();
        pending_.reset();
        return;
    }
    pending_->handle->progress_ = build.progress();
}

}  // namespace sp
