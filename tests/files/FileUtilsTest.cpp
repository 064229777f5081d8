/*
 * Exercises the file helper on real folders: how names resolve against the asset root, whole-file
 * reads, where the writable folder lands, and how files are appended to, overwritten atomically or
 * kept aside. The helper is a single instance shared by the whole process, so the fixture puts the
 * asset root, the writable path and two environment variables back after a test. Results are
 * judged both by what the helper answers and by the bytes and names then found on disk. Two tests
 * change process-wide state for good, so they do it in a child process and report through its exit
 * code.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/FileUtils.h"
#include "tests/files/TempFolder.h"

using platform::FileUtils;

namespace {

// Remembers an environment variable and puts it back.
class SavedEnv {
public:
    explicit SavedEnv(const char* name) : m_name(name) {
        const char* v = std::getenv(name);
        // Copied at once, because a later setenv may invalidate the pointer getenv returned. A
        // null leaves m_value without a value, which keeps "was not set" apart from "was set to
        // nothing".
        if (v != nullptr) m_value = v;
    }
    ~SavedEnv() {
        if (m_value)
            setenv(m_name, m_value->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* m_name;
    std::optional<std::string> m_value;
};

// Googletest builds a new fixture object for each test, so the folder and the saved variables are
// fresh, while the FileUtils instance carries over from test to test and has to be reset by hand.
class Files : public ::testing::Test {
protected:
    void SetUp() override { m_savedRoot = files().getAssetRoot(); }
    void TearDown() override {
        files().setAssetRoot(m_savedRoot);
        files().setWritablePath("");
    }
    static FileUtils& files() { return FileUtils::instance(); }

    TempFolder m_dir;
    std::string m_savedRoot;
    // Captured while the fixture is constructed, before SetUp and the test body, and restored when
    // it is destroyed, after TearDown. A test may therefore change both variables freely, even if
    // an assertion ends it early.
    SavedEnv m_home{"HOME"};
    SavedEnv m_xdg{"XDG_DATA_HOME"};
};

// A path that cannot be examined counts as no folder; stat follows symbolic links, so a link to a
// folder counts as one.
bool isFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string asString(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// ---- resolving names ----

struct Resolution {
    const char* name;
    const char* expected;  // "" = refused
};

TEST_F(Files, ResolvesNamesInsideTheBundleAndRefusesEscapes) {
    files().setAssetRoot("/bundle");
    // Folding is judged by depth: "a/b/../../c" goes two down and two up, so it stays at the root
    // and gives "/bundle/c", while "a/../../x" goes one down and two up, leaves the bundle and is
    // refused.
    const Resolution cases[] = {
        {"a.png", "/bundle/a.png"},
        {"sub/a.png", "/bundle/sub/a.png"},
        {"./a.png", "/bundle/a.png"},
        {"sub//a.png", "/bundle/sub/a.png"},
        {"a/../b.png", "/bundle/b.png"},  // inner ".." that stays inside: folded, allowed
        {"a/b/../../c", "/bundle/c"},
        {"..x.png", "/bundle/..x.png"},  // a dotted name is not a parent step
        {"/abs/x.png", "/abs/x.png"},    // absolute names stay exactly as given
        {"/abs/../x.png", "/abs/../x.png"},
        {"..", ""},
        {"../x.png", ""},
        {"a/../../x", ""},
        {"./../x", ""},
        {"", ""},
    };
    for (const Resolution& c : cases) {
        EXPECT_EQ(files().fullPathForFilename(c.name), c.expected) << "name: '" << c.name << "'";
    }
}

TEST_F(Files, RefusalLogsOneLine) {
    files().setAssetRoot("/bundle");
    // Capture starts after the root is set, so the line count covers the refusal alone.
    testing::internal::CaptureStdout();
    EXPECT_EQ(files().fullPathForFilename("a/../../secret"), "");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("a/../../secret"), std::string::npos);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
}

TEST_F(Files, RelativeRootBecomesAbsoluteSoResolvingTwiceIsStable) {
    files().setAssetRoot("some/../assets");
    const std::string root = files().getAssetRoot();
    ASSERT_FALSE(root.empty());
    EXPECT_EQ(root.front(), '/');
    EXPECT_EQ(root.back(), '/');
    EXPECT_EQ(root.find(".."), std::string::npos);
    const std::string once = files().fullPathForFilename("x/y.plist");
    // Plain concatenation works only because the root ends in a slash, as checked above.
    EXPECT_EQ(once, root + "x/y.plist");
    EXPECT_EQ(files().fullPathForFilename(once), once);
}

// ---- reading ----

TEST_F(Files, ReadsWholeFilesThroughTheBundle) {
    files().setAssetRoot(m_dir.path());
    // The explicit length matters: built from the literal alone, the string would stop at the NUL
    // and hold 2 bytes instead of 6.
    const std::string withNul("ab\0cd\n", 6);  // bytes after a NUL are the caller's business
    writeBytes(m_dir / "data.bin", withNul);
    writeBytes(m_dir / "empty.txt", "");
    std::string big(300 * 1024, '\0');
    // 31 is odd, so the sequence runs through all 256 byte values before it repeats: 0, 31, 62 and
    // so on, with i = 9 giving 279 % 256 = 23.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 % 256);
    writeBytes(m_dir / "big.bin", big);

    auto data = files().getFileData("data.bin");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(asString(*data), withNul);

    auto byFullPath = files().getFileData(m_dir / "data.bin");
    ASSERT_TRUE(byFullPath.has_value());
    EXPECT_EQ(*byFullPath, *data);

    // An empty file is a successful read of no bytes, distinct from the missing value a failed
    // read gives.
    auto empty = files().getFileData("empty.txt");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());

    auto whole = files().getFileData("big.bin");
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(asString(*whole), big);
}

TEST_F(Files, MissingFoldersAndEscapesReadAsNothing) {
    files().setAssetRoot(m_dir.path());
    std::filesystem::create_directory(m_dir / "folder");
    writeBytes(m_dir / "real.txt", "x");

    testing::internal::CaptureStdout();
    EXPECT_FALSE(files().getFileData("missing.txt").has_value());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("missing.txt"), std::string::npos);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);

    // On Linux a folder can be opened for reading and only the read fails, so a successful open
    // does not prove there is a file.
    EXPECT_FALSE(files().getFileData("folder").has_value());
    // One step down and two up leaves the root, so the name is refused although real.txt exists
    // inside it.
    EXPECT_FALSE(files().getFileData("folder/../../real.txt").has_value());
    EXPECT_FALSE(files().getFileData("").has_value());

    EXPECT_TRUE(files().isFileExist("real.txt"));
    EXPECT_TRUE(files().isFileExist(m_dir / "real.txt"));
    EXPECT_FALSE(files().isFileExist("folder"));
    EXPECT_FALSE(files().isFileExist("missing.txt"));
    EXPECT_FALSE(files().isFileExist("folder/../../real.txt"));
}

// Switching the notice off is permanent, so it runs in a child process of its own.
TEST_F(Files, MissingFileNoticeOnceOffStaysOff) {
    // The child exits with 0 only if the read failed, nothing was printed and the notice is still
    // off despite the later setPopupNotify(true). The parent's own instance is untouched.
    EXPECT_EXIT(
        {
            FileUtils& f = FileUtils::instance();
            f.setAssetRoot(m_dir.path());
            f.setPopupNotify(false);
            f.setPopupNotify(true);
            testing::internal::CaptureStdout();
            bool read = f.getFileData("missing.txt").has_value();
            bool silent = testing::internal::GetCapturedStdout().empty();
            std::exit(!read && silent && !f.isPopupNotify() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// ---- the writable folder ----

TEST_F(Files, WritableFolderDefaultsToXdgDataHome) {
    setenv("XDG_DATA_HOME", (m_dir / "xdg").c_str(), 1);
    files().setWritablePath("");
    const std::string path = files().getWritablePath();
    EXPECT_EQ(path, m_dir / "xdg/morvalind/");
    EXPECT_TRUE(isFolder(path));
}

TEST_F(Files, WritableFolderFallsBackToHomeAndCreatesParents) {
    // The home folder itself does not exist yet, so four levels have to be made: home, .local,
    // share and morvalind.
    const std::string home = m_dir / "home";
    setenv("HOME", home.c_str(), 1);
    // The cast gives the list a single element type; a bare nullptr beside string literals would
    // not compile here.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/xdg"}) {
        if (xdg == nullptr)
            unsetenv("XDG_DATA_HOME");
        else
            setenv("XDG_DATA_HOME", xdg, 1);  // empty or relative: ignored
        files().setWritablePath("");
        const std::string path = files().getWritablePath();
        EXPECT_EQ(path, home + "/.local/share/morvalind/") << "XDG_DATA_HOME=" << (xdg ? xdg : "(unset)");
        EXPECT_TRUE(isFolder(path));
    }
}

TEST_F(Files, ChosenWritableFolderGetsItsSeparatorAndIsCreated) {
    files().setWritablePath(m_dir / "saves/deep");
    const std::string path = files().getWritablePath();
    EXPECT_EQ(path, m_dir / "saves/deep/");
    EXPECT_TRUE(isFolder(path));
    // Callers append the file name directly.
    EXPECT_TRUE(files().appendToFile(path + "f.dat", "x", 1));
    EXPECT_EQ(readBytes(m_dir / "saves/deep/f.dat"), "x");
}

TEST_F(Files, UncreatableWritableFolderIsLoggedAndRetried) {
    // A regular file named blocker makes it impossible to create blocker/saves beneath it.
    writeBytes(m_dir / "blocker", "a file where a folder should be");
    files().setWritablePath(m_dir / "blocker/saves");
    testing::internal::CaptureStdout();
    // The path is answered even though the folder could not be made, so a caller cannot take the
    // answer as proof that it exists.
    EXPECT_EQ(files().getWritablePath(), m_dir / "blocker/saves/");
    EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());
    std::filesystem::remove(m_dir / "blocker");
    // No new setWritablePath call is needed: asking again is enough to create the folder once the
    // obstacle is gone.
    EXPECT_EQ(files().getWritablePath(), m_dir / "blocker/saves/");
    EXPECT_TRUE(isFolder(m_dir / "blocker/saves"));
}

// ---- writing ----

TEST_F(Files, AppendCreatesThenExtends) {
    const std::string path = m_dir / "log.txt";
    EXPECT_TRUE(files().appendToFile(path, "ab", 2));
    EXPECT_TRUE(files().appendToFile(path, "", 0));
    EXPECT_TRUE(files().appendToFile(path, "cd\n", 3));
    EXPECT_EQ(readBytes(path), "abcd\n");
    // Appending creates the file but not its parent folders.
    EXPECT_FALSE(files().appendToFile(m_dir / "no/such/folder/log.txt", "x", 1));
    EXPECT_FALSE(files().appendToFile("", "x", 1));
}

TEST_F(Files, OverwriteReplacesWholeAndLeavesNoTemporaryFile) {
    const std::string path = m_dir / "save.dat";
    EXPECT_TRUE(files().overwriteAtomically(path, "first content", 13));
    EXPECT_EQ(readBytes(path), "first content");
    // Shorter than the first content on purpose: writing in place without truncating would leave
    // "2ndst content".
    EXPECT_TRUE(files().overwriteAtomically(path, "2nd", 3));
    EXPECT_EQ(readBytes(path), "2nd");
    EXPECT_TRUE(files().overwriteAtomically(path, "", 0));
    EXPECT_EQ(readBytes(path), "");
    EXPECT_EQ(m_dir.entries(), std::vector<std::string>{"save.dat"});
}

TEST_F(Files, FailedOverwriteKeepsOldFileAndRemovesTemporary) {
    // The target is a folder: the rename fails after the temporary file was written.
    std::filesystem::create_directory(m_dir / "taken");
    EXPECT_FALSE(files().overwriteAtomically(m_dir / "taken", "x", 1));
    EXPECT_TRUE(isFolder(m_dir / "taken"));
    EXPECT_EQ(m_dir.entries(), std::vector<std::string>{"taken"});

    EXPECT_FALSE(files().overwriteAtomically(m_dir / "no/such/folder/save.dat", "x", 1));
    EXPECT_FALSE(files().overwriteAtomically("", "x", 1));
    EXPECT_FALSE(files().overwriteAtomically(m_dir.path(), "x", 1));
}

// A file-size limit makes the write itself fail half way, as a full disk would. The limit is
// process-wide, so a child process takes it.
TEST_F(Files, OverwriteFailingMidWriteKeepsOldFile) {
    const std::string path = m_dir / "save.dat";
    writeBytes(path, "old content");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills a process that writes past its limit; ignored, it lets the
        // write fail with an error that the overwrite must handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        // 64 KiB against a limit of 4096 bytes, so the start of the data fits and the rest cannot
        // be written.
        std::string big(64 * 1024, 'n');
        bool ok = FileUtils::instance().overwriteAtomically(path, big.data(), big.size());
        // The code is inverted: 0 means the overwrite answered false, as wanted. _exit ends the
        // child without running exit handlers or going on with the remaining tests as a second
        // copy.
        _exit(ok ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An exit status has meaning only for a child that ended by itself, so death by a signal is
    // ruled out first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the overwrite should have answered false";
    EXPECT_EQ(readBytes(path), "old content");
    EXPECT_EQ(m_dir.entries(), std::vector<std::string>{"save.dat"});
}

TEST_F(Files, KeepingAsideNeverReplacesAnEarlierKeptFile) {
    const std::string path = m_dir / "save.dat";
    for (const char* content : {"first", "second", "third"}) {
        // Written anew on each pass because keepAside moves the file away; save.dat is absent from
        // the entries below.
        writeBytes(path, content);
        files().keepAside(path, "unreadable");
    }
    // The first kept file takes the plain suffix and numbering starts at 2, so three passes end at
    // -3 and the fourth call below gives -4.
    EXPECT_EQ(m_dir.entries(), (std::vector<std::string>{"save.dat.unreadable", "save.dat.unreadable-2",
                                                         "save.dat.unreadable-3"}));
    EXPECT_EQ(readBytes(m_dir / "save.dat.unreadable"), "first");
    EXPECT_EQ(readBytes(m_dir / "save.dat.unreadable-3"), "third");

    writeBytes(path, "fourth");
    EXPECT_EQ(files().keepAside(path, "unreadable"), m_dir / "save.dat.unreadable-4");
    EXPECT_EQ(files().keepAside(m_dir / "missing.dat", "unreadable"), "");
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
