#pragma once
#include <string>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/ui/TextLabel.h"

namespace sp {

// The line of a loading panel: an opening remark for a new player, a random tip later on.
// It also starts the panel's fill animation.
class LoadingText : public Component {
public:
    static constexpr std::string_view kTypeName = "LoadingText";
    static void describe(TypeBuilder<LoadingText>& t);

    // Receives the chosen text.
    Ref<TextLabel> info;
    // The texts; entry 0 is the opening remark.
    std::vector<std::string> str = DefaultTexts();

    static std::vector<std::string> DefaultTexts();
    // The cash a store reads as before the park first opened; tips wait for a real balance.
    static constexpr int kUnplayedCash = 40;

    void onEnable() override;

    void start();

private:
    void showText(std::size_t index);
};

}  // namespace sp
