#pragma once
#include <string>

namespace sp::links {

// The addresses the main menu opens. Each is a setting of the build (SP_LINK_MAKER_PAGE,
// SP_LINK_GAME_PAGE, SP_LINK_PRIVACY_POLICY); a value without a scheme names a page of the
// game's own content folder, which is what a build without store pages shows.
std::string MakerPage();
std::string GamePage();
std::string PrivacyPolicy();

// `address` as given when it has a scheme ("https://..."), else the file URL of the page of
// that name in the content folder.
std::string Resolve(const std::string& address);

}  // namespace sp::links
