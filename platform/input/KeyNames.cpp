/*
 * Gives each key name a fixed integer index and converts in both directions. A static list, built
 * on first use, sets the order; a hash map filled from that list answers lookups by name, so the
 * two cannot disagree. Neither changes once built, and a new name has to be added to the list
 * alone.
 */
#include "platform/input/KeyNames.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace sp {

namespace {
const std::vector<std::string>& names() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> n;
        // A name's position is its index: the letters take 0 to 25, the digits 26 to 35, "escape"
        // is 36, "f1" is 82 and "[0]" is 94, with 104 names in all. A name inserted in the middle
        // renumbers those after it.
        for (char c = 'a'; c <= 'z'; ++c) n.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) n.emplace_back(1, c);
        for (const char* s : {"escape",      "return",
                              "space",       "tab",
                              "backspace",   "delete",
                              "insert",      "home",
                              "end",         "page up",
                              "page down",   "up",
                              "down",        "left",
                              "right",       "left shift",
                              "right shift", "left ctrl",
                              "right ctrl",  "left alt",
                              "right alt",   "left cmd",
                              "right cmd",   "caps lock",
                              "pause",       "print screen",
                              "menu",        "-",
                              "=",           "[",
                              "]",           "\\",
                              ";",           "'",
                              ",",           ".",
                              "/",           "`",
                              "enter",       "[.]",
                              "[/]",         "[*]",
                              "[-]",         "[+]",
                              "mouse 1",     "mouse 2"})
            n.emplace_back(s);
        for (int i = 1; i <= 12; ++i) n.push_back("f" + std::to_string(i));
        for (char c = '0'; c <= '9'; ++c) n.push_back(std::string("[") + c + "]");
        return n;
    }();
    return list;
}

const std::unordered_map<std::string, int>& index() {
    static const std::unordered_map<std::string, int> map = [] {
        std::unordered_map<std::string, int> m;
        for (std::size_t i = 0; i < names().size(); ++i) m.emplace(names()[i], int(i));
        return m;
    }();
    return map;
}
}  // namespace

int keyCount() { return int(names().size()); }

int keyFromName(std::string_view name) {
    std::string lower(name);
    // Only ASCII capitals are folded, so "Left Shift" finds "left shift", while spaces and
    // brackets must match exactly.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    auto it = index().find(lower);
    return it == index().end() ? kNoKey : it->second;
}

std::string_view keyName(int key) {
    // An index out of range, kNoKey included, gives an empty view. Otherwise the view points into
    // the static list, so callers need not copy it.
    if (key < 0 || key >= keyCount()) return {};
    return names()[std::size_t(key)];
}

}  // namespace sp
