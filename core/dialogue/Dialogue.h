#pragma once
#include <string>

#include "platform/core/Registry.h"

namespace sp {

// One line of a cutscene: switched on, it opens the dialogue strip and types its line;
// switched off, it closes the strip.
class Dialogue : public Component {
public:
    static constexpr std::string_view kTypeName = "Dialogue";
    static void describe(TypeBuilder<Dialogue>& t);

    // The line this object shows.
    std::string _Dialogue;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace sp
