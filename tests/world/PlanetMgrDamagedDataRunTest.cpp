// A whole run over a bundle whose three world data files are damaged: each says so once, and
// the run still starts, plays, and shows its planet field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/FileUtils.h"
#include "src/world/BlockElements.h"
#include "src/world/InnerSphere.h"
#include "src/world/PlanetMgr.h"
#include "tests/world/GameFixture.h"

namespace {

// Lines of the log that start with `what`.
int count(const std::string& text, const std::string& what) {
    int n = 0;
    size_t start = 0;
    while (start < text.size()) {
        // Compares only at the start of a line, so an "inner planet data : " line is not taken for
        // a "planet data : " one. Both are expected in the same log here.
        if (text.compare(start, what.size(), what) == 0) ++n;
        const size_t end = text.find('\n', start);
        // A last line without a newline has already been compared by now, so stopping here loses
        // nothing.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return n;
}

class DamagedWorldData : public world_test::GameFixture {
protected:
    bool wantsGL() const override { return false; }
    void SetUp() override {
        GameFixture::SetUp();
        // The same bundle, but the three tables scrambled beyond reading.
        m_bundle = scratch() + "bundle/";
        std::filesystem::create_directories(m_bundle);
        // Links stand in for copies: everything but the three tables is read from the real assets.
        for (const auto& e : std::filesystem::directory_iterator(MORVALIND_ASSET_DIR))
            std::filesystem::create_symlink(e.path(), m_bundle + e.path().filename().string());
        for (const char* f : {"outerplanet_enc.txt", "innerplanet_enc.txt", "block_elements_enc.txt"}) {
            // The link has to go before the file is written; opening it for writing would follow
            // it and overwrite the real asset.
            std::filesystem::remove(m_bundle + f);
            std::ofstream(m_bundle + f) << "%%%% not a scrambled table %%%%\n";
        }
        // Set after the base SetUp, and before startRun is called in the test, so that the run
        // reads the damaged bundle.
        platform::FileUtils::instance().setAssetRoot(m_bundle);
    }
    void TearDown() override {
        GameFixture::TearDown();
        // Later tests in the same process need the real assets again, and m_bundle is only this
        // test's folder.
        platform::FileUtils::instance().setAssetRoot(MORVALIND_ASSET_DIR "/");
    }
    std::string m_bundle;
};

TEST_F(DamagedWorldData, EachFileSaysSoOnceAndTheRunGoesOn) {
    ::testing::internal::CaptureStdout();
    const bool started = startRun();
    frames(240);
    const std::string log = ::testing::internal::GetCapturedStdout();
    // Checked only after the capture has been closed, since a failing ASSERT returns at once.
    ASSERT_TRUE(started);
    EXPECT_EQ(count(log, "planet data : "), 1) << log;
    EXPECT_EQ(count(log, "inner planet data : "), 1) << log;
    EXPECT_EQ(count(log, "block data : "), 1) << log;
    EXPECT_EQ(count(log, "planet : "), 0) << log;
    ASSERT_NE(layer(), nullptr);
    ASSERT_NE(layer()->getPlanetMgr(), nullptr);
    EXPECT_NE(layer()->getPlanetMgr()->getRoot(), nullptr);
    EXPECT_EQ(layer()->getPlanetMgr()->m_layout.size(), 70u);
    ASSERT_NE(layer()->getInnerSphere(), nullptr);
    // The sphere and the block table must exist but hold nothing: damaged data gives an empty
    // world, not a missing one.
    EXPECT_TRUE(layer()->getInnerSphere()->getSpriteList().empty());
    ASSERT_NE(BlockElements::m_instance, nullptr);
    EXPECT_TRUE(BlockElements::m_instance->getBlocks().empty());
    EXPECT_TRUE(state() == PS_INNER || state() == PS_INNER_RIM) << "the avatar flew in and plays";
}

}  // namespace
