#pragma once
#include <memory>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/render/Material.h"

namespace sp {

// What mesh and sprite renderers share: material slots and shadow flags; the component's
// enabled flag says whether it is drawn.
//
// Materials are shared between objects until one object asks for its own: material() and
// materials() then copy the shared material into this renderer's own instance (once), so
// writes through them change this object alone. sharedMaterial() is the shared one; writes
// through it change every object that uses it.
class Renderer : public Component {
public:
    static constexpr std::string_view kTypeName = "Renderer";
    static void describe(TypeBuilder<Renderer>& t);

    bool castShadows = true;
    bool receiveShadows = true;

    std::shared_ptr<Material> sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> m);
    // This object's own copy of slot 0 (made on the first call; nothing if there is no slot).
    std::shared_ptr<Material> material();
    // Puts `m` in slot 0 as a shared material: the next material() call copies it.
    void setMaterial(std::shared_ptr<Material> m) { setSharedMaterial(std::move(m)); }

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> list);
    // Own copies of every slot, as a list the caller may change and give back.
    std::vector<std::shared_ptr<Material>> materials();
    // Takes the list; slots that hold this renderer's own copies stay its own.
    void setMaterials(std::vector<std::shared_ptr<Material>> list);

private:
    std::shared_ptr<Material> ownSlot(std::size_t i);

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> own_;  // slot i holds a copy made for this renderer
};

}  // namespace sp
