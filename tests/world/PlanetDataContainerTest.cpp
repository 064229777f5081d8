// The outer-planet data: how its lines are told apart, what the shipped file gives, and a run
// that goes on when the file is damaged or missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "src/world/PlanetDataContainer.h"
#include "tests/files/TempFolder.h"
#include "tests/world/PlanetMgrFixture.h"

namespace {

using planet_test::placement;
using planet_test::PlanetMgrFixture;

// Counts every place where start occurs, not only at the beginning of a line, so "inner planet
// data : " would also count as "planet data : ". The search moves on by the length of start, which
// therefore must not be empty.
int countLines(const std::string& text, const std::string& start) {
    int n = 0;
    size_t at = 0;
    while ((at = text.find(start, at)) != std::string::npos) {
        ++n;
        at += start.size();
    }
    return n;
}

TEST_F(PlanetMgrFixture, TheShippedDataDrawsEveryPlanetAndLeadsEachZoneToItsStage) {
    const PlanetDataContainer* data = PlanetDataContainer::Instance();
    for (int32_t type : {10000, 10001, 10002, 10003, 10004, 20000})
        EXPECT_NE(data->getLayers(type), nullptr) << type;
    // 50000 is also the stage the fixture builds its manager with, so its field belongs to type
    // 10000.
    EXPECT_EQ(data->getPlanetTypeForStage(50000), 10000);
    // Going from type to stage and back can only succeed for all five types if no two of them
    // share a stage.
    for (int32_t type = 10000; type <= 10004; ++type) {
        const int32_t stage = data->getStageId(type);
        EXPECT_NE(stage, 0) << type;
        EXPECT_EQ(data->getPlanetTypeForStage(stage), type) << "a checkpoint maps back to its planet";
    }
}

// One data line already split into its fields, and whether it should be stored as a layer rather
// than as a stage.
struct t_lineCase {
    std::vector<std::string> line;
    bool isLayer;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter; without it
// a failing case would be printed as raw bytes.
void PrintTo(const t_lineCase& c, std::ostream* os) {
    for (const std::string& f : c.line) *os << f << ";";
}

class PlanetDataLines : public PlanetMgrFixture, public ::testing::WithParamInterface<t_lineCase> {};

TEST_P(PlanetDataLines, ALabelMakesAStageLineAnythingElseALayer) {
    PlanetDataContainer data;
    // Both tables are emptied first, so an answer for 10003 can only come from the line under
    // test.
    data.m_layers.clear();
    data.m_stageOfType.clear();
    std::vector<std::string> line = GetParam().line;
    data.extrapolateData(line);
    // Taken together the two checks demand that the line lands in exactly one table: a layer
    // leaves the stage id at 0, a stage line leaves the layers null.
    EXPECT_EQ(data.getLayers(10003) != nullptr, GetParam().isLayer);
    EXPECT_EQ(data.getStageId(10003) != 0, !GetParam().isLayer);
}

// The second field decides. The last case has three fields and ends in 50003 just like the stage
// lines, so neither the field count nor a number at the end may be what makes a stage line.
INSTANTIATE_TEST_SUITE_P(Lines, PlanetDataLines,
                         ::testing::Values(t_lineCase{{"10003", "STAGE", "50003"}, false},
                                           t_lineCase{{"10003", "GOES TO = ", "50003"}, false},
                                           t_lineCase{{"10003", "op_x.png", "1.0", "2", "1.0"}, true},
                                           t_lineCase{{"10003", "stage_2", "50003"}, true}));

TEST_F(PlanetMgrFixture, ALaterStageLineForATypeReplacesTheEarlierOne) {
    PlanetDataContainer data;
    std::vector<std::string> a{"10004", "STAGE", "50009"}, b{"10004", "STAGE", "50010"};
    data.extrapolateData(a);
    data.extrapolateData(b);
    EXPECT_EQ(data.getStageId(10004), 50010);
}

TEST_F(PlanetMgrFixture, ARunStartingInAStageStartsFromThatStagesPlanet) {
    // A restart from a checkpoint reads the planet the field starts from, so the zone's planet
    // id matches its stage; the zone just left is drawn as that planet when the flight begins.
    for (int32_t type = 10000; type <= 10004; ++type) {
        const int32_t stage = PlanetDataContainer::Instance()->getStageId(type);
        // A separate manager for each type, beside the fixture's own m_mgr, so nothing carries
        // over from one start to the next.
        PlanetMgr mgr;
        platform::Node* root = mgr.init(stage);
        ASSERT_NE(root, nullptr);
        m_parent->addChild(root);
        EXPECT_EQ(mgr.getCurrentPlanetType(), type) << stage;
        mgr.setPlayerPos({60, 20}, false);
        ASSERT_NE(mgr.m_leftPlanet, nullptr);
        EXPECT_EQ(mgr.m_leftPlanet->sphere->getType(), type);
        // Takes this field off m_parent again, so the next turn does not add its root beside an
        // old one.
        mgr.releaseAll();
    }
}

TEST_F(PlanetMgrFixture, AStageNoPlanetLeadsToStillGivesAFieldToFlyThrough) {
    ::testing::internal::CaptureStdout();
    PlanetMgr mgr;
    platform::Node* root = mgr.init(12345);
    // The capture ends before the first ASSERT, which may leave the test early; GoogleTest allows
    // only one stdout capture at a time.
    const std::string log = ::testing::internal::GetCapturedStdout();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(mgr.getCurrentPlanetType(), PT_PLANET_1);
    EXPECT_EQ(mgr.m_layout.size(), 70u);
    EXPECT_EQ(countLines(log, "planet : "), 1) << log;
}

TEST_F(PlanetMgrFixture, TeardownTakesTheFieldOffTheLayerBeforeLettingItGo) {
    ASSERT_EQ(m_root->getParent(), m_parent);
    // Our own reference keeps the root alive through releaseAll, so its parent can still be asked
    // for afterwards; the matching release follows below.
    m_root->retain();
    m_mgr->releaseAll();
    EXPECT_EQ(m_root->getParent(), nullptr);
    EXPECT_EQ(m_parent->getChildrenCount(), 0u);
    EXPECT_EQ(m_mgr->getRoot(), nullptr);
    m_root->release();
    m_root = nullptr;
    m_mgr->releaseAll();  // twice is harmless
}

// The same field over a bundle whose planet data is damaged or missing.
class DamagedPlanetData : public PlanetMgrFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The base SetUp calls this to set the asset root, so m_scratch has to be filled in before
    // that call.
    std::string assetRoot() const override { return m_scratch; }
    void SetUp() override {
        m_scratch = makeScratchFolder("planetdata");
        ASSERT_FALSE(m_scratch.empty());
        // The sheet and the picture are copied intact, which leaves the planet data as the one
        // thing that differs. Names are appended directly, so m_scratch must end with a separator.
        for (const char* f : {"outerplanets.pvr", "outerplanets.plist", "fire.png"})
            std::filesystem::copy_file(std::string(MORVALIND_ASSET_DIR "/") + f, m_scratch + f);
        // A null parameter writes no file, which is the missing-file case. The temporary stream
        // closes at the end of the statement, so the content is on disk before the manager is
        // built.
        if (GetParam() != nullptr) std::ofstream(m_scratch + PlanetDataContainer::kFileName) << GetParam();
        ::testing::internal::CaptureStdout();
        PlanetMgrFixture::SetUp();
        m_log = ::testing::internal::GetCapturedStdout();
    }
    void TearDown() override {
        // The base goes first: it deletes the manager and the data container and restores the old
        // asset root, and only then is the folder removed.
        PlanetMgrFixture::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(m_scratch, ignored);
    }
    std::string m_scratch, m_log;
};

TEST_P(DamagedPlanetData, SaysSoOnceAndTheFlightStillFeelsThePlanets) {
    EXPECT_EQ(countLines(m_log, "planet data : "), 1) << m_log;
    EXPECT_EQ(countLines(m_log, "planet : "), 0) << m_log;
    ASSERT_NE(m_root, nullptr);
    ASSERT_EQ(m_mgr->m_layout.size(), 70u);
    // Fly next to a small planet of the layout: it pulls.
    const t_planetPlacement& small = m_mgr->m_layout.back();
    // From 100 units to the left the planet lies in the +x direction, so a pull shows as a
    // positive x.
    fly({small.x - 100, small.y});
    EXPECT_GT(m_mgr->getGravity().x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedPlanetData,
                         ::testing::Values("this is not a scrambled table\n", "QUJD\n", "", nullptr));

}  // namespace
