#pragma once
#include <string_view>

namespace sp {

// Keys are named as the game's scripts write them: lower-case words ("escape", "left shift",
// "page up"), single letters and digits, keypad keys in brackets ("[0]", "[+]") and "enter"
// for the keypad's enter key ("return" is the main one). "mouse 1" and "mouse 2" are the
// right and middle buttons; the left button is the primary pointer.
constexpr int kNoKey = -1;

int keyCount();
// The key's index for a name (upper-case letters accepted), or kNoKey.
int keyFromName(std::string_view name);
std::string_view keyName(int key);

}  // namespace sp
