#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sp {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine's log. Lines go to the console and are kept in memory so tests and the
// scenario runner can read what the game said.
class Log {
public:
    void info(std::string_view text);
    void error(std::string_view text);

    // Lines written since the last clear(); the oldest are dropped past `capacity`.
    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text, LogLevel level) const;
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }
    void setEcho(bool echo) { echo_ = echo; }

    static constexpr std::size_t capacity = 200000;

private:
    void add(LogLevel level, std::string_view text);
    std::vector<LogLine> lines_;
    bool echo_ = true;
};

Log& log();
inline void logInfo(std::string_view text) { log().info(text); }
inline void logError(std::string_view text) { log().error(text); }

}  // namespace sp
