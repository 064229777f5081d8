// A writer killed at random instants must leave the file holding one of its two contents whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "platform/files/FileUtils.h"
#include "tests/files/TempFolder.h"

namespace {

std::string pattern(size_t size, unsigned mul, unsigned add) {
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * mul + add) % 251);
    return s;
}

// Rewrites the file forever, alternating two contents and starting with `first`; one byte
// goes down the pipe after each completed overwrite.
[[noreturn]] void writerLoop(const std::string& path, const std::string* contents, int first,
                             int progressFd) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    platform::FileUtils& files = platform::FileUtils::instance();
    for (long i = 0; i < 1000000; ++i) {
        const std::string& c = contents[(first + i) % 2];
        if (!files.overwriteAtomically(path, c.data(), c.size())) _exit(2);
        char done = 1;
        if (write(progressFd, &done, 1) != 1) _exit(3);
    }
    _exit(0);
}

TEST(AtomicOverwrite, KilledWriterLeavesOldOrNewContentWhole) {
    TempFolder dir;
    const std::string path = dir / "save.dat";
    const std::string contents[2] = {pattern(200 * 1024, 7, 1), pattern(200 * 1024, 13, 5)};
    writeBytes(path, contents[0]);

    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayUs(0, 15000);
    constexpr int kRounds = 120;
    int current = 0;
    long completed = 0;
    int seen[2] = {0, 0};

    for (int round = 0; round < kRounds; ++round) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(progress[0]);
            writerLoop(path, contents, 1 - current, progress[1]);
        }
        close(progress[1]);
        // Every fourth round waits for a first completed write, so the kills surely land both
        // before and after renames even on a slow disk.
        if (round % 4 == 3) {
            char b;
            ASSERT_EQ(read(progress[0], &b, 1), 1) << "writer died early";
            ++completed;
        }
        usleep(static_cast<useconds_t>(delayUs(rng)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;

        char buf[4096];
        for (ssize_t n; (n = read(progress[0], buf, sizeof buf)) > 0;) completed += n;
        close(progress[0]);

        const std::string now = readBytes(path);
        if (now == contents[0]) {
            current = 0;
        } else if (now == contents[1]) {
            current = 1;
        } else {
            FAIL() << "round " << round << ": file holds " << now.size() << " bytes, neither content";
        }
        ++seen[current];
    }
    EXPECT_GT(completed, 0);
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    // Besides the file itself only interrupted temporary files may remain.
    for (const std::string& name : dir.entries()) {
        if (name != "save.dat") {
            EXPECT_EQ(name.rfind("save.dat.tmp-", 0), 0u) << name;
        }
    }
}

}  // namespace
