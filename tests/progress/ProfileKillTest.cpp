// A writer killed at any instant leaves a save file that loads as a whole profile, old or new.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "tests/progress/ProfileFixture.h"

namespace {

struct Counters {
    bool whole = false;
    uint64_t released = 0;
    uint64_t dead = 0;
    std::string problem;
};

// Reads the save file the way the profile does and checks it holds every key once, in table
// order, at the current version.
Counters inspect(const std::string& path) {
    Counters result;
    std::vector<std::vector<std::string>> rows;
    CSV::parseCSVFile(
        path,
        [](CSV::t_csvdata* data, int32_t, void* user) {
            static_cast<std::vector<std::vector<std::string>>*>(user)->push_back(data->fields);
            return true;
        },
        &rows, true);
    if (rows.size() != UP_COUNT) {
        result.problem = "rows: " + std::to_string(rows.size());
        return result;
    }
    for (int i = 0; i < UP_COUNT; ++i) {
        std::string key = UserPref::getDefaultKey(static_cast<userPrefDefaultENUM>(i));
        CSV::toLowerCase(key);
        if (rows[size_t(i)].size() != 2 || rows[size_t(i)][0] != key) {
            result.problem = "row " + std::to_string(i);
            return result;
        }
    }
    if (rows[0][1] != "2") {
        result.problem = "version " + rows[0][1];
        return result;
    }
    result.released = CSV::StringToNumber<uint64_t>(rows[UP_CASUAL_RELEASED_BABIES_CNT][1]);
    result.dead = CSV::StringToNumber<uint64_t>(rows[UP_CASUAL_DEAD_BABIES_CNT][1]);
    result.whole = true;
    return result;
}

// Keeps changing the profile, one save per change, until it is killed.
[[noreturn]] void writeForever() {
    UserPref* profile = UserPref::Instance();
    profile->init();
    for (;;) {
        profile->checkAndAdditionGeneric(UP_RELEASED_BABIES_CNT, 1, false);
        profile->checkAndAdditionGeneric(UP_DEAD_BABIES_CNT, 1, false);
    }
}

using ProfileKill = ProfileTest;

TEST_F(ProfileKill, ASaveFileSurvivesAWriterKilledAtRandomMoments) {
    load();
    delete UserPref::m_instance;  // the children own the file from here on
    const std::string path = savePath();
    ASSERT_TRUE(inspect(path).whole);

    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayUs(0, 12000);
    uint64_t lastReleased = 0;
    uint64_t lastUnpaired = 0;
    constexpr int kRounds = 150;
    for (int round = 0; round < kRounds; ++round) {
        std::fflush(stdout);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Quiet: the parent's captured output is not the child's business.
            if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(3);
            writeForever();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer stopped by itself";

        const Counters now = inspect(path);
        ASSERT_TRUE(now.whole) << "round " << round << ": " << now.problem;
        // Changes come in pairs and each is saved whole, so a kill can leave at most one
        // unpaired change more than the previous round left.
        ASSERT_GE(now.released, now.dead) << "round " << round;
        const uint64_t unpaired = now.released - now.dead;
        EXPECT_TRUE(unpaired == lastUnpaired || unpaired == lastUnpaired + 1)
            << "round " << round << ": " << now.released << " / " << now.dead;
        // Never an older profile than the last one seen.
        EXPECT_GE(now.released, lastReleased) << "round " << round;
        lastReleased = now.released;
        lastUnpaired = unpaired;
    }
    EXPECT_GT(lastReleased, 0u);  // the writers did write

    // And the profile itself takes the survivor as it is.
    UserPref* profile = load();
    EXPECT_EQ(profile->getIntUserPref(UP_CASUAL_RELEASED_BABIES_CNT), lastReleased);
}

}  // namespace
