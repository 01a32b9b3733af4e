#pragma once
#include <memory>

namespace sp {

class Texture;

// The park's sprite sheets, drawn by our own code: 4 x 4 grids of 64-pixel cells, frame 0 at
// the top-left, frames running left to right and rows downwards, on a clear background.
namespace sheets {
inline constexpr int kTiles = 4;
inline constexpr int kCell = 64;
// Gold sparkles flying out of a flash: a coin being picked up.
std::shared_ptr<Texture> coinBurst();
// Drops thrown up and out over a widening ring: something landing in water.
std::shared_ptr<Texture> splash();
// A star of rays that flares and fades: a spark.
std::shared_ptr<Texture> spark();
// Puts the three into the asset library as "sheet_coinburst", "sheet_splash" and
// "sheet_spark", so materials can name them.
void registerSheetPictures();
}  // namespace sheets

}  // namespace sp
