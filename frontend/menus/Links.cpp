/*
 * Turns the three build-time link settings into addresses ready to open: each getter passes its
 * macro through Resolve.
 */
#include "frontend/menus/Links.h"

#include "platform/core/DataFolders.h"

#ifndef SP_LINK_MAKER_PAGE
#define SP_LINK_MAKER_PAGE "pages/more-games.html"
#endif
#ifndef SP_LINK_GAME_PAGE
#define SP_LINK_GAME_PAGE "pages/rate-us.html"
#endif
#ifndef SP_LINK_PRIVACY_POLICY
#define SP_LINK_PRIVACY_POLICY "pages/privacy.html"
#endif

namespace sp::links {

std::string Resolve(const std::string& address) {
    if (address.find("://") != std::string::npos) return address;
    // With the default privacy setting, "pages/privacy.html" holds no "://", so the content folder
    // and a slash go in front of it.
    return "file://" + contentDir() + "/" + address;
}

std::string MakerPage() { return Resolve(SP_LINK_MAKER_PAGE); }
std::string GamePage() { return Resolve(SP_LINK_GAME_PAGE); }
std::string PrivacyPolicy() { return Resolve(SP_LINK_PRIVACY_POLICY); }

}  // namespace sp::links
