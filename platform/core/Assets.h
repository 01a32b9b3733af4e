#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace sp {

// Loads assets (meshes, materials, clips, controllers, sounds, timelines) by type and name,
// once: later requests share the first result. Each engine module registers the loader of
// its asset types; scene files name assets through asset fields (FieldKind::Asset), whose
// type name picks the loader.
class AssetLibrary {
public:
    // Returns the asset, or nothing with `error` saying why.
    using Loader = std::function<std::shared_ptr<void>(std::string_view name, std::string& error)>;

    void addLoader(std::string type, Loader loader) {
        loaders_[std::move(type)] = std::move(loader);
    }
    bool hasLoader(std::string_view type) const { return loaders_.count(std::string(type)) > 0; }

    std::shared_ptr<void> load(std::string_view type, std::string_view name, std::string& error) {
        auto key = std::make_pair(std::string(type), std::string(name));
        if (auto it = cache_.find(key); it != cache_.end()) return it->second;
        auto loader = loaders_.find(key.first);
        if (loader == loaders_.end()) {
            error = "no loader for assets of type " + key.first;
            return nullptr;
        }
        std::shared_ptr<void> asset = loader->second(name, error);
        if (asset) cache_.emplace(std::move(key), asset);
        return asset;
    }
    template <class A>
    std::shared_ptr<A> load(std::string_view name, std::string& error) {
        return std::static_pointer_cast<A>(load(A::kAssetType, name, error));
    }
    // Puts an asset made by code under a name, so scenes can refer to it.
    void put(std::string type, std::string name, std::shared_ptr<void> asset) {
        cache_[{std::move(type), std::move(name)}] = std::move(asset);
    }
    void clearCache() { cache_.clear(); }

private:
    std::map<std::string, Loader, std::less<>> loaders_;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<void>> cache_;
};

inline AssetLibrary& assets() {
    static AssetLibrary library;
    return library;
}

}  // namespace sp
