/*
 * Checks the calls that the game makes into its Android host through JNI, and the achievement
 * manager that the host calls back. An observer installed by the fixture records each call with
 * its method, text and number even when no virtual machine is set, so the tests can run off a
 * device. Observer, virtual machine and manager are process-wide and are cleared after each Host
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/app/AchievmentMgr.h"
#include "src/app/HostActivity.h"

namespace {

class Host : public ::testing::Test {
protected:
    void SetUp() override {
        setHostCallObserver([this](const t_hostCall& call) { m_calls.push_back(call); });
    }
    void TearDown() override {
        // The observer captures this fixture, so it must be gone before the fixture is destroyed;
        // a later host call would otherwise write into a dead object.
        setHostCallObserver(nullptr);
        setJavaVM(nullptr);
        delete AchievmentMgr::m_instance;
    }
    std::vector<t_hostCall> m_calls;
};

TEST_F(Host, WithoutAVirtualMachineEveryCallIsSkipped) {
    ASSERT_EQ(getJavaVM(), nullptr);
    EXPECT_EQ(getHostJNIEnv(), nullptr);
    showLeaderboard();
    showLeaderboard_Casual();
    showAchievement();
    openFaceBookURL();
    openTremaxilChannel();
    awardAchievement("ach.one", 100);
    ::testing::internal::CaptureStdout();
    reportScore(1234, "board.score");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "reporting score board.score 1234\n");

    // Listed in the order of the calls above. Both leaderboard functions end in the same host
    // method.
    const std::vector<std::string> methods = {"openLeaderBoard", "openLeaderBoard", "openAchievement",
                                              "openFacebook",    "openDashboard",   "unlockAchievement",
                                              "uploadScore"};
    // Fatal on a mismatch, because the checks below index into the recorded calls.
    ASSERT_EQ(m_calls.size(), methods.size());
    for (size_t i = 0; i < methods.size(); ++i) EXPECT_EQ(m_calls[i].method, methods[i]);
    EXPECT_EQ(m_calls[5].text, "ach.one");
    EXPECT_EQ(m_calls[5].number, 0);  // the percentage is not passed
    EXPECT_EQ(m_calls[6].text, "board.score");
    EXPECT_EQ(m_calls[6].number, 1234);
}

// A null identifier is turned into empty text, so the call is still recorded.
TEST_F(Host, TheJniFunctionsTolerateANullIdentifier) {
    unlockAchievementJNI(nullptr);
    reportScoreJNI(nullptr, 5);
    ASSERT_EQ(m_calls.size(), 2u);
    EXPECT_EQ(m_calls[0].text, "");
}

TEST_F(Host, TheHostClassPathIsASetting) {
    const std::string original = getHostActivityClassPath();
    EXPECT_FALSE(original.empty());
    EXPECT_EQ(original.find('.'), std::string::npos);  // JNI form, slashes
    setHostActivityClassPath("org/example/Host");
    EXPECT_EQ(getHostActivityClassPath(), "org/example/Host");
    // The path outlives the test, so the first value is put back.
    setHostActivityClassPath(original);
}

TEST_F(Host, TheAchievementCallbackNeedsTheManager) {
    ::testing::internal::CaptureStdout();
    hostProcessAchievement("early");
    hostProcessAchievement(nullptr, nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

    // The callback prints the identifier only once the manager exists; before that it returns
    // silently.
    AchievmentMgr::Instance()->init();
    ::testing::internal::CaptureStdout();
    hostProcessAchievement("ach.done");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "ach.done\n");
}

// Reports its own destruction through a reference, so the counter must outlive the object.
struct Counted : platform::Ref {
    explicit Counted(int& deleted) : m_deleted(deleted) {}
    ~Counted() override { ++m_deleted; }
    int& m_deleted;
};

TEST(AchievmentManager, InitLetsGoOfTheRetainedObject) {
    int deleted = 0;
    AchievmentMgr* manager = AchievmentMgr::Instance();
    auto* object = new Counted(deleted);
    // The object now has two references, the creator's and the manager's. The release below drops
    // the first, and init drops the second and deletes it.
    manager->setRetained(object);
    object->release();  // the manager's reference is the last one
    EXPECT_EQ(deleted, 0);
    manager->init();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(manager->getRetained(), nullptr);
    manager->init();  // nothing left to release
    manager->processArchievement("x", 100);
    manager->popAchievement();
    manager->update(0.016f);
    delete manager;
    // The destructor must clear the static pointer: the Host fixture deletes whatever it holds,
    // and a stale value would be deleted twice.
    EXPECT_EQ(AchievmentMgr::m_instance, nullptr);
}

}  // namespace
