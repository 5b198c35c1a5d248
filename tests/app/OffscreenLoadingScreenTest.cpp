// The loading screen as the player sees it between scenes.
#include "app/Presentation.h"
#include "engine/runtime/Engine.h"
#include "engine/services/ServiceRegistry.h"
#include "support/OffscreenWindow.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

TEST(OffscreenLoadingScreen, ShowsAProgressBarFilledAsFarAsTheLoadHasCome) {
    testsupport::keepLoadedLibraries();
    engine::ServiceRegistry services;
    Presentation presentation;
    if (!presentation.open({640, 360, true})) GTEST_SKIP() << presentation.error();
    engine::Engine engine;
    TempFolder folder("motoroam-loading");
    presentation.showLoading(engine, "Freeroam", 0.5f);
    std::filesystem::path file = folder.path() / "loading.png";
    ASSERT_TRUE(presentation.screenshot(file));

    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    auto at = [&](int x, int y) { return pixels + (y * width + x) * 3; };
    // The bar runs from a third to two thirds of the width, a fifth of the way up the screen.
    const unsigned char* filled = at(250, 221);
    const unsigned char* empty = at(400, 221);
    const unsigned char* background = at(40, 40);
    EXPECT_GT(filled[0], 200);
    EXPECT_GT(filled[0], filled[2] + 100); // orange
    EXPECT_LT(empty[0], 90);
    EXPECT_LT(background[0], 40);
    stbi_image_free(pixels);
}
