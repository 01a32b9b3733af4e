/*
 * Ties each cutscene to a fixed number and to its text name. Scenes and the cutscene manager work
 * with the number, so the values, the names table and the order of the timeline list have to
 * change together.
 */
#pragma once
#include "platform/core/FieldType.h"

namespace sp {

// The park's cutscenes; each value is the index of its timeline in the cutscene manager's list.
enum class Cutscene : int {
    Level1StartingTimeLine = 0,
    TalkingWithFamilyTimeLine = 1,
    Level6StatingTimeLine = 2,
    Level7StatingTimeLine = 3,
    Level8StatingTimeLine = 4,
    Level9StartingTimeLine = 5,
    Level8TagTimeLine = 6,
    Level10RopeClimbingTimeLine = 7,
    // Values do not follow level order. Renumbering would make scenes that pass a number play
    // another timeline, so new entries go at the end.
    Level3StatingTimeLine = 8,
    Level10startingTimeLine = 9,
};

// Kept by hand: one more than the highest value above.
inline constexpr int kCutsceneCount = 10;

template <>
struct EnumNames<Cutscene> {
    static constexpr const char* type = "Cutscene";
    static constexpr EnumName values[] = {
        {"Level1StartingTimeLine", 0}, {"TalkingWithFamilyTimeLine", 1},
        {"Level6StatingTimeLine", 2},  {"Level7StatingTimeLine", 3},
        {"Level8StatingTimeLine", 4},  {"Level9StartingTimeLine", 5},
        {"Level8TagTimeLine", 6},      {"Level10RopeClimbingTimeLine", 7},
        {"Level3StatingTimeLine", 8},  {"Level10startingTimeLine", 9},
    };
};

}  // namespace sp
