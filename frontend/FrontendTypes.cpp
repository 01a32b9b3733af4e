/*
 * Adds the 24 component types of the loading screens, menus, character screens, shops and settings
 * to the shared registry, one call for each header included from those folders.
 */
#include "frontend/FrontendTypes.h"

#include "frontend/characters/AvatarSelection.h"
#include "frontend/characters/BoughtCharacter.h"
#include "frontend/characters/ChangeClothes.h"
#include "frontend/characters/CharacterSelection.h"
#include "frontend/characters/Clothes.h"
#include "frontend/characters/CurrentPlayerActive.h"
#include "frontend/characters/FallingGirlBoy.h"
#include "frontend/characters/ShownCharacterClip.h"
#include "frontend/loading/Controls_guide.h"
#include "frontend/loading/LoadingText.h"
#include "frontend/loading/Splash.h"
#include "frontend/loading/loadingcolorful.h"
#include "frontend/menus/BackButton.h"
#include "frontend/menus/Bouutons.h"
#include "frontend/menus/LevelSelection.h"
#include "frontend/menus/MainMenu.h"
#include "frontend/menus/MenuButton.h"
#include "frontend/settings/GameSettings.h"
#include "frontend/settings/SettingsPanel.h"
#include "frontend/shops/CamLerp.h"
#include "frontend/shops/MiniCarSelection.h"
#include "frontend/shops/MiniCarSelection1.h"
#include "frontend/shops/SlideRing.h"
#include "frontend/shops/SlideRingsAndBoatSelection.h"

namespace sp {

// A new front-end component needs two lines here: the include, because add takes the class itself
// as its template argument, and an add call of its own.
void registerFrontendTypes() {
    // Held by reference, so the additions land in the registry that registry() hands out and not
    // in a copy.
    Registry& r = registry();
    r.add<Splash>();
    r.add<LoadingText>();
    r.add<loadingcolorful>();
    r.add<Controls_guide>();
    r.add<BackButton>();
    r.add<Bouutons>();
    r.add<MainMenu>();
    r.add<LevelSelection>();
    r.add<MenuButton>();
    r.add<CharacterSelection>();
    r.add<AvatarSelection>();
    r.add<CurrentPlayerActive>();
    r.add<FallingGirlBoy>();
    r.add<ChangeClothes>();
    r.add<Clothes>();
    r.add<BoughtCharacter>();
    r.add<ShownCharacterClip>();
    r.add<MiniCarSelection>();
    r.add<SlideRingsAndBoatSelection>();
    r.add<SlideRing>();
    // A separate class from MiniCarSelection with a header of its own, so neither call stands in
    // for the other.
    r.add<MiniCarSelection1>();
    r.add<CamLerp>();
    r.add<GameSettings>();
    r.add<SettingsPanel>();
}

}  // namespace sp
