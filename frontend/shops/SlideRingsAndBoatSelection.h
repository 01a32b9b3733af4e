#pragma once
#include "frontend/shops/MiniCarSelection.h"

namespace sp {

// The second ring and boat shop: the same carousel, keys and rules as MiniCarSelection, so
// whichever shop the player used last decides the ring or boat.
class SlideRingsAndBoatSelection : public MiniCarSelection {
public:
    static constexpr std::string_view kTypeName = "SlideRingsAndBoatSelection";
    static void describe(TypeBuilder<SlideRingsAndBoatSelection>& t) { t.base<MiniCarSelection>(); }
};

}  // namespace sp
