#include "world/photo/CameraPicture.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "effects/EffectsTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/support/Probe.h"
#include "tests/support/SceneText.h"
#include "world/WorldTypes.h"

namespace sp::test {
namespace {

namespace fs = std::filesystem;

const char* const kPhotoSpot = R"(scene: Photo
objects:
  - name: GameManager
    components:
      - type: GameManager
        fields: {controlsPanel: Canvas/Controls}
  - name: DialogueManager
    components:
      - type: DialogueManager
        fields: {Dialogue: {object: Canvas/Strip/Line, type: Text}, DialoguePanel: Canvas/Strip}
  - name: PhotoCamera
    components: [{type: Camera, fields: {fieldOfView: 60}}]
  - name: Canvas
    children:
      - {name: Controls, components: [{type: CanvasGroup}]}
      - name: Strip
        components: [{type: Animator}]
        children: [{name: Line, components: [{type: Text}]}]
      - name: Parent
        children:
          - name: Viewfinder
            children:
              - {name: Zoom, components: [{type: Slider, fields: {minValue: 0, maxValue: 40, value: 10}}]}
              - {name: Shutter, components: [{type: Button}]}
      - {name: Flash, active: false}
      - {name: Photo, active: false, components: [{type: Image}]}
      - {name: Caption, components: [{type: Text}]}
  - name: Camera
    components:
      - type: CameraPicture
        fields:
          CameraSlider: {object: Canvas/Parent/Viewfinder/Zoom, type: Slider}
          Camera: {object: PhotoCamera, type: Camera}
          CameraBtn: {object: Canvas/Parent/Viewfinder/Shutter, type: Button}
          ScreenShotFadePanel: Canvas/Flash
          CameraPanel: Canvas/Parent/Viewfinder
          ParentPanel: Canvas/Parent
          CameraComersionValue: 60
          EventTime: 1
          PhotoImage: {object: Canvas/Photo, type: Image}
          PhotoCaption: {object: Canvas/Caption, type: Text}
          ScreenShotEvent: [{target: Journal, component: Probe, op: Ping}]
  - name: Journal
    components: [{type: Probe, fields: {label: heard}}]
)";

// The picture a taker hands back: a gradient, so a blank or cut file would show.
std::vector<std::uint8_t> gradient(glm::ivec2 size) {
    std::vector<std::uint8_t> px(std::size_t(size.x) * size.y * 4);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            std::uint8_t* p = &px[(std::size_t(y) * size.x + x) * 4];
            p[0] = std::uint8_t(x * 255 / size.x);
            p[1] = std::uint8_t(y * 255 / size.y);
            p[2] = 90;
            p[3] = 255;
        }
    return px;
}

// Width and height from a PNG's header, or (0, 0) when it is not one.
glm::ivec2 pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (!in || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0, 0};
    auto be = [&](int at) {
        return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 |
               int(head[at + 3]);
    };
    return {be(16), be(20)};
}

class Photo : public SceneText {
protected:
    Journal journal;
    fs::path pictures;

    Photo() {
        registerEffectsTypes();
        registerWorldTypes();
        registry().typeOf<Probe>();
        pictures = fs::temp_directory_path() / ("photo-test-" + std::to_string(::getpid()));
        fs::remove_all(pictures);
        ::setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
        load(kPhotoSpot);
        get<Probe>("Journal")->journal = &journal;
        frames(1);
    }
    ~Photo() override {
        ::unsetenv("XDG_PICTURES_DIR");
        std::error_code ec;
        fs::remove_all(pictures, ec);
    }
    void TearDown() override {
        if (auto* p = get<Probe>("Journal")) p->journal = nullptr;
    }
    float fov() { return get<Camera>("PhotoCamera")->fieldOfView; }
    Slider& zoom() { return *get<Slider>("Canvas/Parent/Viewfinder/Zoom"); }
    bool shown(const char* path) { return at(path)->activeSelf(); }
    std::string caption() { return get<Text>("Canvas/Caption")->text; }
    void shoot() { ASSERT_TRUE(get<Button>("Canvas/Parent/Viewfinder/Shutter")->click()); }
    // Lets the world draw through a camera, as the window run does.
    void drawWith(RenderSystem::PictureTaker taker) {
        world.system<RenderSystem>()->pictureTaker = std::move(taker);
    }
    std::vector<fs::path> saved() {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(pictures / "Summer Park", ec))
            files.push_back(e.path());
        return files;
    }
};

TEST_F(Photo, TheZoomSliderSetsTheFieldOfView) {
    EXPECT_FLOAT_EQ(fov(), 10) << "the first frame takes the slider's raw value";
    struct Case {
        float slider, fov;
    };
    for (const Case c : {Case{25, 35}, Case{0, 60}, Case{40, 20}, Case{12.5f, 47.5f}}) {
        SCOPED_TRACE(c.slider);
        zoom().setValue(c.slider);
        EXPECT_FLOAT_EQ(fov(), c.fov);
        EXPECT_FLOAT_EQ(get<CameraPicture>("Camera")->SliderValue, c.slider);
    }
}

TEST_F(Photo, TheShutterFlashesForHalfASecondSwapsThePanelsThenFiresTheEventOnce) {
    shoot();
    EXPECT_FALSE(shown("Canvas/Parent/Viewfinder"));
    EXPECT_TRUE(shown("Canvas/Flash"));
    seconds(0.48f);
    EXPECT_TRUE(shown("Canvas/Flash"));
    seconds(0.04f);
    EXPECT_FALSE(shown("Canvas/Flash"));
    EXPECT_FALSE(shown("Canvas/Parent"));
    EXPECT_TRUE(shown("Canvas/Parent/Viewfinder"));
    seconds(0.96f);
    EXPECT_EQ(journal.only("Ping").size(), 0u);
    seconds(0.04f);
    EXPECT_EQ(journal.only("Ping").size(), 1u);
    seconds(5);
    EXPECT_EQ(journal.only("Ping").size(), 1u);
}

TEST_F(Photo, TheShotIsSavedAsAPngOfTheCamerasPictureAndShown) {
    glm::ivec2 asked{0};
    float fovDrawn = 0;
    drawWith(
        [&](const Camera& camera, glm::ivec2 size, std::vector<std::uint8_t>& rgba, std::string&) {
            asked = size;
            fovDrawn = camera.fieldOfView;
            rgba = gradient(size);
            return true;
        });
    zoom().setValue(20);
    shoot();
    const glm::ivec2 expected = glm::ivec2(glm::round(get<Camera>("PhotoCamera")->pixelSize()));
    EXPECT_EQ(asked, expected);
    EXPECT_FLOAT_EQ(fovDrawn, 40) << "the picture is taken at the zoom shown";
    const std::vector<fs::path> files = saved();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".png");
    EXPECT_EQ(pngSize(files[0]), expected);
    EXPECT_GT(fs::file_size(files[0]), 1000u);
    EXPECT_NE(caption().find("Your photo is saved in"), std::string::npos) << caption();
    EXPECT_NE(caption().find(files[0].filename().string()), std::string::npos) << caption();
    EXPECT_TRUE(shown("Canvas/Photo"));
    ASSERT_TRUE(get<Image>("Canvas/Photo")->sprite);
    EXPECT_EQ(get<Image>("Canvas/Photo")->sprite->pixelSize, glm::vec2(expected));
    // A second shot (the scene showing the camera again) is a second file, never written over
    // the first, even within the same second.
    seconds(2);
    at("Canvas/Parent")->setActive(true);
    shoot();
    EXPECT_EQ(saved().size(), 2u);
}

TEST_F(Photo, AFolderThatCannotBeWrittenGivesOneLineAndTheShotStillEnds) {
    drawWith([](const Camera&, glm::ivec2 size, std::vector<std::uint8_t>& rgba, std::string&) {
        rgba = gradient(size);
        return true;
    });
    // The pictures folder's place is taken by a file.
    fs::create_directories(pictures);
    std::ofstream(pictures / "Summer Park") << "not a folder";
    shoot();
    EXPECT_NE(caption().find("Your photo could not be saved"), std::string::npos) << caption();
    EXPECT_TRUE(errorLogged("Photo not saved"));
    seconds(1.6f);
    EXPECT_EQ(journal.only("Ping").size(), 1u);
}

TEST_F(Photo, WithNothingDrawingTheWorldTheShotSaysSoAndStillEnds) {
    shoot();
    EXPECT_NE(caption().find("Your photo could not be saved"), std::string::npos) << caption();
    EXPECT_FALSE(shown("Canvas/Photo"));
    EXPECT_TRUE(saved().empty());
    seconds(1.6f);
    EXPECT_EQ(journal.only("Ping").size(), 1u);
}

}  // namespace
}  // namespace sp::test
