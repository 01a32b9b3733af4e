/*
 * Keeps one process-wide log that echoes lines to the console and stores them for whole-line
 * lookup.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace sp {

Log& log() {
    static Log instance;
    return instance;
}

void Log::info(std::string_view text) { add(LogLevel::Info, text); }
void Log::error(std::string_view text) { add(LogLevel::Error, text); }

void Log::add(LogLevel level, std::string_view text) {
    if (echo_) {
        std::FILE* out = level == LogLevel::Error ? stderr : stdout;
        // A string_view need not end in a null, so its length is passed along.
        std::fprintf(out, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
                     static_cast<int>(text.size()), text.data());
    }
    // Dropping a tenth at once (20000 lines) makes the shift of the remaining lines happen once
    // per 20000 additions, not on each.
    if (lines_.size() >= capacity) lines_.erase(lines_.begin(), lines_.begin() + capacity / 10);
    lines_.push_back({level, std::string(text)});
}

bool Log::contains(std::string_view text, LogLevel level) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text == text) return true;
    return false;
}

bool Log::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.text == text) return true;
    return false;
}

}  // namespace sp
