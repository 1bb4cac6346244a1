// The scenario runner in the window, as `dalvony --script FILE` plays it on the test's own display: the
// script's screenshots show the farm before and after it bred two calves, under the same camera, and
// the same seed and script write the same pictures.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/client/VirtualDisplay.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

Picture Load(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3);
    if (!pixels) return picture;
    picture.rgb.assign(pixels, pixels + std::size_t(picture.width) * std::size_t(picture.height) * 3);
    stbi_image_free(pixels);
    return picture;
}

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The first calf's camera pan (five seconds) is over before the first picture; the two calves after
// it keep the camera where it is.
std::string Script(const std::filesystem::path& shots) {
    const std::string breed = "press Canvas/BottomHUD/BreedButtons/";
    return "pref int IsFirstLaunch 1\npref int AllTutorialStep 1\nrestart\n" + breed +
           "BlackCowButton\nadvance 5.5\nstate\nscreenshot " + (shots / "before.png").string() + "\n" +
           breed + "BrownCowButton\nadvance 1\n" + breed + "BlackCowButton\nadvance 2\nstate\nscreenshot " +
           (shots / "after.png").string() + "\n";
}

struct WindowRun {
    int status = -1;
    std::vector<nlohmann::json> states;
};

WindowRun PlayInWindow(const TempFolder& data, const std::filesystem::path& script) {
    const std::string command = std::string(DALVONY_EXECUTABLE) + " --data " + data.Path().string() +
                                " --seed 3 --script " + script.string() + " 2>/dev/null";
    WindowRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string out;
    char chunk[4096];
    while (std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) out.append(chunk, n);
    run.status = ::pclose(pipe);
    std::size_t start = 0;
    for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
        run.states.push_back(nlohmann::json::parse(out.substr(start, end - start)));
    return run;
}

TEST(ScriptedWindowTest, ScreenshotsShowWhatTheScriptChangedAndRepeat) {
    VirtualDisplay& display = VirtualDisplay::Shared();
    if (!display.Ok()) GTEST_SKIP() << display.Problem();
    TempFolder shots[2], data[2];
    for (int i = 0; i < 2; ++i) {
        const std::filesystem::path script = shots[i].Path() / "script.txt";
        std::ofstream(script) << Script(shots[i].Path());
        const WindowRun run = PlayInWindow(data[i], script);
        ASSERT_EQ(run.status, 0);
        ASSERT_EQ(run.states.size(), 2u);
        EXPECT_EQ(run.states[0]["camera"], run.states[1]["camera"]) << "one view for both pictures";
        EXPECT_EQ(run.states[1]["prefs"]["cowcreatedfrombreeding"], 3);
    }
    for (const char* name : {"before.png", "after.png"})
        EXPECT_EQ(Bytes(shots[0].Path() / name), Bytes(shots[1].Path() / name)) << name << " repeats";

    const Picture before = Load(shots[0].Path() / "before.png"), after = Load(shots[0].Path() / "after.png");
    ASSERT_EQ(before.width, 540);
    ASSERT_EQ(before.height, 960);
    ASSERT_EQ(after.rgb.size(), before.rgb.size());
    // The calves, the feeding wait area's count and the money, earnings and stars of the top bar change;
    // the fields, roads and buildings stay.
    int changed = 0, left = before.width, right = 0, top = before.height, bottom = 0;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) {
            const std::size_t at = (std::size_t(y) * std::size_t(before.width) + std::size_t(x)) * 3;
            int difference = 0;
            for (int c = 0; c < 3; ++c)
                difference += std::abs(int(before.rgb[at + c]) - int(after.rgb[at + c]));
            if (difference < 48) continue;
            ++changed;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
            bottom = std::max(bottom, y);
        }
    const int pixels = before.width * before.height;
    EXPECT_GT(changed, pixels / 1000) << "the calves show";
    EXPECT_LT(changed, pixels / 10) << "the view did not move";
    std::printf("changed %d pixels in x %d..%d, y %d..%d\n", changed, left, right, top, bottom);
}

}  // namespace
}  // namespace dalvony_test
