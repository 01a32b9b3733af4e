#pragma once
#include <string>

#include "platform/core/Registry.h"

namespace sp {

// Dresses the park's player object for characters bought in the shop: its children are the
// bought characters' models, child 0 being character `firstIndex`, and the one whose index is
// "CurrentCharacter" is shown, the others hidden. The boy and the girl have player objects
// of their own.
class BoughtCharacter : public Component {
public:
    static constexpr std::string_view kTypeName = "BoughtCharacter";
    static void describe(TypeBuilder<BoughtCharacter>& t);

    // The character index of child 0.
    int firstIndex = 2;

    void onCreate() override;
    void onEnable() override;

    void ShowChosen();
    // The shown model's animator bools, for cutscenes that cannot know which model it is.
    void SetBoolTrue(std::string name);
    void SetBoolFalse(std::string name);

private:
    void setBool(const std::string& name, bool on);
};

}  // namespace sp
