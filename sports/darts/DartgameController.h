#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/EventList.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace sp {

// A round of six darts, run from the camera rig in front of the board. The rig glides
// between an overview of the board, an aiming pose that circles in front of it (the
// crosshair stays still on the screen, so the point under it sweeps a circle over the board)
// and a close view of the dart just thrown. A press while aiming sticks a dart where the
// crosshair points and scores it; the sixth dart ends the round: `win` at 60 or more.
//
// Poses, the board's centre and the darts are in the rig's parent's space (the world's, for a
// rig without a parent), so the board may stand anywhere facing any way: its face looks along
// the parent's -Z, toward the rig, with straight up along the parent's +Y.
class DartgameController : public Component {
public:
    static constexpr std::string_view kTypeName = "DartgameController";
    static void describe(TypeBuilder<DartgameController>& t);

    enum class Mode : int { Main = 0, MainMotion = 1, Dart = 2 };
    enum class ThrowNumber : int { t1 = 1, t2, t3, t4, t5, t6 };

    struct posRot {
        glm::vec3 pos{0};
        glm::quat rot{1, 0, 0, 0};
        posRot() = default;
        posRot(const glm::vec3& p, const glm::quat& r) : pos(p), rot(r) {}
    };

    // The twenty boundaries between neighbouring sectors, degrees clockwise from straight up.
    // Scoring never reads the 5|20 boundary (from the 12|5 boundary on round to 360 is 5), so
    // the board is drawn turned a half sector: 20 runs from straight up to 18 degrees.
    struct ScoringAngles {
        float angle5_20 = 0, angle20_1 = 18, angle1_18 = 36, angle18_4 = 54, angle4_13 = 72,
              angle13_6 = 90, angle6_10 = 108, angle10_15 = 126, angle15_2 = 144, angle2_17 = 162,
              angle17_3 = 180, angle3_19 = 198, angle19_7 = 216, angle7_16 = 234, angle16_8 = 252,
              angle8_11 = 270, angle11_14 = 288, angle14_9 = 306, angle9_12 = 324, angle12_5 = 342;
    };

    struct ScoringValue {
        glm::vec3 center{0};
        float BE1xRadius = 0;
        float BE2xRadius = 0;
        float min3X = 0, max3X = 0;
        float min2X = 0, max2X = 0;
        ScoringAngles scoringAngles;
    };

    struct Score {
        enum class ScoreMultiplier : int { x1 = 1, x2 = 2, x3 = 3 };
        ScoreMultiplier scoreMultiplier = ScoreMultiplier::x1;
        int Number = 0;
        int Points() const { return static_cast<int>(scoreMultiplier) * Number; }
    };

    float MainMotionSpeed = 0;
    float MainMotionDistance = 0;
    Ref<SceneObject> crosshair;
    Ref<TextLabel> P1ScoreTxt;
    Ref<TextLabel> P2ScoreTxt;
    int P1Score = 0;
    // A second player's total: nobody takes a second turn, so it stays as the scene sets it.
    int P2Score = 0;
    bool P1Turn = true;
    ThrowNumber throwNumber = ThrowNumber::t1;
    glm::vec3 dartOffset{0};
    glm::vec3 dartAngle{0};
    Ref<SceneObject> dartPre;
    Ref<SceneObject> currentDart;
    // Every dart in the board, oldest first.
    std::vector<Ref<SceneObject>> darts;
    ScoringValue scoringValue;
    float transitionTime = 0;
    Mode mode = Mode::Main;
    Mode current = Mode::Main;
    Mode last = Mode::Main;
    float progressUnsmoothed = 0;
    float progress = 0;
    Ref<Button> ThrowButton;
    bool ButtonPosh = false;
    EventList win;
    EventList lose;

    static constexpr int kWinningTotal = 60;
    // How far in front of the board face a thrown dart's copy is placed.
    static constexpr float kDartStandOff = 0.35f;
    static constexpr float kDropSeconds = 1;

    void onFirstFrame() override;
    void onFrame() override;

    void buttonPress();
    static float smooth(float t);
    void updatePos();
    // The score of a point of the board, in the rig's parent's space.
    Score decodeScore(const glm::vec3& pos) const;
    // The clockwise angle in degrees from straight up to (dx, dy), 0 up to below 360.
    static float sectorAngle(float dx, float dy);

private:
    posRot poseOf(Mode m) const;
    void glide();
    void handlePress();
    void throwDart();
    void dropDarts();
    glm::vec3 toBoard(const glm::vec3& world) const;
    glm::vec3 toWorld(const glm::vec3& board) const;
    glm::quat boardRotation() const;
};

template <>
struct EnumNames<DartgameController::Mode> {
    static constexpr const char* type = "Mode";
    static constexpr EnumName values[] = {{"Main", 0}, {"MainMotion", 1}, {"Dart", 2}};
};

template <>
struct EnumNames<DartgameController::ThrowNumber> {
    static constexpr const char* type = "ThrowNumber";
    static constexpr EnumName values[] = {{"t1", 1}, {"t2", 2}, {"t3", 3},
                                          {"t4", 4}, {"t5", 5}, {"t6", 6}};
};

}  // namespace sp
