#pragma once
// What data files may give for times, speeds and counts. Past these a value is a mistake in
// the file, and would overflow the arithmetic of clips, timelines and emitters long before
// anyone noticed, so loaders refuse it where it is written.
namespace sp {

inline constexpr double kMaxSeconds = 1e6;        // about eleven and a half days
inline constexpr double kMaxPlaybackSpeed = 100;  // times normal speed, either way
inline constexpr double kMaxWorldSpeed = 1e4;     // metres (or degrees) per second
inline constexpr double kMaxCount = 100000;       // particles, bursts and the like

}  // namespace sp
