#include "platform/nav/NavMeshBake.h"

#include <filesystem>

#include "platform/core/DataFolders.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/nav/Navigation.h"

namespace sp {

void NavMeshBake::describe(TypeBuilder<NavMeshBake>& t) { t.field("file", &NavMeshBake::file); }

void NavMeshBake::onCreate() {
    // Only a plain name: the scene chooses the file, never the folder it goes in.
    const bool plain = !file.empty() && file.find('/') == std::string::npos &&
                       file.find('\\') == std::string::npos && file != "." && file != "..";
    if (!plain) {
        logError("NavMeshBake of " + object().path() + ": '" + file +
                 "' is not a plain file name; the mesh is built in memory only");
        return;
    }
    path_ = (std::filesystem::path(bakedDir()) / file).string();
}

void NavMeshBake::onEnable() {
    if (path_.empty()) return;
    if (Navigation* nav = world().system<Navigation>()) nav->setBakeFile(path_);
}

void NavMeshBake::onFirstFrame() {
    if (Navigation* nav = world().system<Navigation>()) nav->mesh();
}

void NavMeshBake::onDisable() {
    // The surfaces going with this scene would otherwise be judged a different park: the
    // bake would be read for nothing and written over with what is left. A scene that came
    // in meanwhile with a bake of its own keeps it.
    if (path_.empty()) return;
    if (Navigation* nav = world().system<Navigation>())
        if (nav->bakeFile() == path_) nav->setBakeFile("");
}

}  // namespace sp
