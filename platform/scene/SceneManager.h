#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/WorldSystem.h"

namespace sp {

class SceneBuild;
class SceneObject;
class World;

// One scene of the build: its name and its file.
struct SceneEntry {
    std::string name;
    std::string file;
};

// A background load as the game watches it: a loading bar reads progress (below 0.9 while
// the scene is read and built, 0.9 once it waits for the switch, 1 after it) and isDone.
class SceneLoad {
public:
    const std::string& sceneName() const { return name_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // A load whose file was bad, or that a later load replaced, never becomes done.
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    friend class SceneManager;
    std::string name_;
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
};

// Switches scenes. Everything not marked to survive goes, with its disable and destroy hooks;
// the new scene's objects then get their create and enable hooks in scene order. Switches
// happen between frames, at the end of the frame that asked for them.
class SceneManager : public WorldSystem {
public:
    // Reads `<scenesDir>/BuildList.yaml` (the scenes, the first one the game starts in) and
    // `<scenesDir>/TemplateFolders.yaml` (the folders templates are looked up in, by name;
    // `templates` alone when there is no such file).
    SceneManager(World& world, std::string scenesDir);
    ~SceneManager() override;

    const std::string& scenesDir() const { return dir_; }
    const std::vector<SceneEntry>& buildList() const { return buildList_; }
    const std::vector<std::string>& templateFolders() const { return templateFolders_; }
    const SceneEntry* entry(std::string_view name) const;
    // The scene the game starts in; empty when the build list is missing or empty.
    std::string startScene() const;

    // The name of the scene switched in last (empty before the first); survivors keep theirs.
    const std::string& activeScene() const { return active_; }
    int activeSceneId() const { return activeId_; }

    // Loads `name` at the end of this frame; a later request in the same frame wins.
    void loadScene(std::string_view name);
    // Loads `name` over the coming frames while this scene plays on, then switches.
    std::shared_ptr<const SceneLoad> loadSceneAsync(std::string_view name);
    // Builds and switches at once; only between frames (start-up, tools, the scenario runner).
    // False, with an error line, when the scene is unknown or its file is bad: the current
    // scene then stays as it was.
    bool loadSceneNow(std::string_view name);
    // The same for a file outside the build list.
    bool loadFileNow(const std::string& file);

    void endOfFrame() override;

    // Runs before each slice of a background load, on the frame that does it: tests make the
    // loader slow with it, to show a load takes the same frames however long its slices take.
    void setLoadSliceHook(std::function<void()> hook) { sliceHook_ = std::move(hook); }

private:
    struct Pending;
    bool readBuildList();
    void readTemplateFolders();
    std::unique_ptr<SceneBuild> makeBuild(const std::string& file) const;
    void switchTo(const std::vector<SceneObject*>& roots, const std::string& name);
    void dropPending(const std::string& why);

    World& world_;
    std::string dir_;
    std::vector<SceneEntry> buildList_;
    std::vector<std::string> templateFolders_{"templates"};
    std::string active_;
    int activeId_ = 0;
    int nextId_ = 1;
    std::string requested_;
    bool hasRequest_ = false;
    std::unique_ptr<Pending> pending_;
    std::function<void()> sliceHook_;
};

// The scene manager of the running world, or nullptr in a world without one.
SceneManager* sceneManager();

// The scenes folder: $SUMMERPARK_SCENES_DIR, else the one this build was made from.
std::string defaultScenesDir();

}  // namespace sp
