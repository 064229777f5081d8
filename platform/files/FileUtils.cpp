/*
 * Resolves asset names inside a bundle folder, reads whole files, and writes the player's files
 * through POSIX and stdio calls. Reads go through fullPathForFilename(), which folds relative
 * names, while the writers take their paths as given. The writable folder is worked out and
 * created on demand, and success is remembered until setWritablePath() resets it. Failures come
 * back as empty or false results.
 */
#include "platform/files/FileUtils.h"

#include <fcntl.h>     // open flags
#include <pwd.h>       // home folder when $HOME is unset
#include <sys/stat.h>  // stat, mkdir
#include <unistd.h>    // read, write, fsync, close, unlink

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"

namespace platform {

namespace {

std::string withSlash(std::string dir) {
    // An empty name becomes "/". The empty() test also has to come first because back() on an
    // empty string is undefined.
    if (dir.empty() || dir.back() != '/') dir.push_back('/');
    return dir;
}

std::string currentFolder() {
    std::vector<char> buf(4096);
    // getcwd() sets ERANGE when the buffer is too small, so the buffer doubles until the path
    // fits; other errors fall back to the root folder.
    while (getcwd(buf.data(), buf.size()) == nullptr) {
        if (errno != ERANGE) return "/";
        buf.resize(buf.size() * 2);
    }
    return withSlash(buf.data());
}

// Folds "." and inner ".." of a relative name; false when a ".." would climb above the start.
bool foldRelative(std::string_view name, std::string& out) {
    // The parts are views into name, and out is written only on success. "a/./b/../c" pushes a and
    // b, pops b, pushes c and gives "a/c"; "a/../../b" fails at the second "..".
    std::vector<std::string_view> parts;
    size_t pos = 0;
    // After the last part pos is size + 1, which ends the loop. At pos == size, substr() is still
    // valid and yields an empty part that is skipped.
    while (pos <= name.size()) {
        size_t end = name.find('/', pos);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(pos, end - pos);
        if (part == "..") {
            if (parts.empty()) return false;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        pos = end + 1;
    }
    out.clear();
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out.push_back('/');
        out.append(parts[i]);
    }
    return true;
}

std::string defaultWritablePath() {
    // A relative $XDG_DATA_HOME is invalid by its own rules and is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return withSlash(xdg) + "morvalind/";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        // getpwuid() returns null for a user without an entry, in which case the current folder is
        // used below.
        const passwd* pw = getpwuid(getuid());
        home = (pw != nullptr) ? pw->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] == '\0') return currentFolder() + "morvalind/";
    return withSlash(home) + ".local/share/morvalind/";
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// mkdir -p: every missing parent is created as well.
bool makeFolders(const std::string& dir) {
    // Starting at 1 keeps the leading '/' from being a prefix of its own. "/a/b" gives "/a" at pos
    // 2 and "/a/b" at pos 4, the end of the string.
    for (size_t pos = 1; pos <= dir.size(); ++pos) {
        if (pos < dir.size() && dir[pos] != '/') continue;
        const std::string prefix = dir.substr(0, pos);
        if (mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // EEXIST is also what mkdir() reports when a plain file has the name, so only this check
    // proves that a folder is there.
    return isDirectory(dir);
}

bool writeAll(int fd, const uint8_t* data, size_t size) {
    // write() may take fewer bytes than asked, so the loop continues behind what was taken. EINTR
    // means nothing was written and the same bytes are tried again.
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// "a/b.txt" gives "a", "/b.txt" gives "/", and a bare "b.txt" gives the current folder.
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

FileUtils& FileUtils::instance() {
    static FileUtils files;
    return files;
}

FileUtils::FileUtils() = default;

void FileUtils::setAssetRoot(const std::string& dir) {
    if (dir.empty()) {
        m_assetRoot.clear();
        return;
    }
    // Absolute, so that resolving an already resolved path again changes nothing.
    std::error_code error;
    std::filesystem::path root = std::filesystem::absolute(dir, error);
    // lexically_normal() works on the text alone, without following symbolic links. If absolute()
    // failed, the name is kept as given.
    m_assetRoot = withSlash(error ? dir : root.lexically_normal().string());
}

std::string FileUtils::fullPathForFilename(std::string_view name) const {
    if (name.empty()) {
        logLine("FileUtils: empty asset name\n");
        return {};
    }
    if (name.front() == '/') return std::string(name);
    std::string folded;
    if (!foldRelative(name, folded)) {
        // The length is passed along because a string_view need not end in a null character.
        logLine("FileUtils: refusing a name outside the bundle: %.*s\n", static_cast<int>(name.size()),
                name.data());
        return {};
    }
    return (m_assetRoot.empty() ? currentFolder() : m_assetRoot) + folded;
}

bool FileUtils::isFileExist(const std::string& path) const {
    // Answered here so that asking about an empty path does not log the empty-name line of
    // fullPathForFilename().
    if (path.empty()) return false;
    const std::string full = fullPathForFilename(path);
    struct stat st {};
    return !full.empty() && stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::vector<uint8_t>> FileUtils::getFileData(const std::string& path) const {
    const std::string full = path.empty() ? std::string() : fullPathForFilename(path);
    if (full.empty()) return std::nullopt;
    int fd = open(full.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    // open() for reading also succeeds on a folder, hence the type check. fstat() looks at the
    // descriptor, so it describes the very file that is read below.
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (m_popupNotify) logLine("FileUtils: cannot read %s\n", full.c_str());
        if (fd >= 0) close(fd);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    // The size is only a hint for the allocation; the loop reads until read() returns 0, so a file
    // that changes length meanwhile is still read to its end.
    bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t chunk[65536];
    for (;;) {
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (m_popupNotify)
                logLine("FileUtils: read error in %s: %s\n", full.c_str(), std::strerror(errno));
            close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    close(fd);
    return bytes;
}

void FileUtils::setWritablePath(const std::string& dir) {
    m_writablePath = dir.empty() ? std::string() : withSlash(dir);
    // Makes the next getWritablePath() create the new folder, or the default one when dir was
    // empty.
    m_writableReady = false;
}

std::string FileUtils::getWritablePath() {
    if (m_writablePath.empty()) m_writablePath = defaultWritablePath();
    if (!m_writableReady) {
        // After a failure the flag stays false, so the next call tries again; the path is returned
        // either way.
        m_writableReady = makeFolders(m_writablePath);
        if (!m_writableReady)
            logLine("FileUtils: cannot create %s: %s\n", m_writablePath.c_str(), std::strerror(errno));
    }
    return m_writablePath;
}

bool FileUtils::appendToFile(const std::string& path, const void* data, size_t size) {
    std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "ab");
    if (f == nullptr) {
        logLine("FileUtils: cannot open %s for append\n", path.c_str());
        return false;
    }
    // A size of zero skips fwrite(). The flush and the close stand left of "&& ok" so that they
    // run even after a failure, and because buffered bytes may fail only there.
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) logLine("FileUtils: append to %s failed\n", path.c_str());
    return ok;
}

bool FileUtils::overwriteAtomically(const std::string& path, const void* data, size_t size) {
    if (path.empty() || path.back() == '/') {
        logLine("FileUtils: not a file path: '%s'\n", path.c_str());
        return false;
    }
    // A name unique to this process and call, so two writers never share a temporary file.
    static unsigned serial = 0;
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
        // O_EXCL fails with EEXIST when the name is taken, and the next serial is tried, up to 100
        // names. The file lies beside its target because rename() works only within one file
        // system.
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        logLine("FileUtils: cannot create a temporary file beside %s: %s\n", path.c_str(),
                std::strerror(errno));
        return false;
    }
    // The bytes must be on disk before the rename, or a crash could leave the final name on
    // incomplete content. close() runs whether or not this succeeded.
    bool ok = writeAll(fd, static_cast<const uint8_t*>(data), size) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
        logLine("FileUtils: cannot replace %s: %s\n", path.c_str(), std::strerror(errno));
        unlink(temp.c_str());
        return false;
    }
    // The rename is only durable once the folder's entry is on disk. The new content is already
    // in place, so a failure here is reported but the answer stays true.
    const std::string folder = folderOf(path);
    int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // EINVAL says that this file system cannot sync a folder, which is not counted as a failure.
    if (dirFd < 0 || (fsync(dirFd) != 0 && errno != EINVAL)) {
        logLine("FileUtils: cannot sync folder %s: %s\n", folder.c_str(), std::strerror(errno));
    }
    if (dirFd >= 0) close(dirFd);
    return true;
}

std::string FileUtils::keepAside(const std::string& path, const std::string& tag) {
    // For "save" and the tag "bad" the names tried are "save.bad", "save.bad-2", "save.bad-3" and
    // so on up to "save.bad-1000".
    for (int n = 1; n <= 1000; ++n) {
        const std::string candidate = path + "." + tag + (n == 1 ? "" : "-" + std::to_string(n));
        // A hard link never replaces an existing name, unlike a rename.
        if (link(path.c_str(), candidate.c_str()) == 0) {
            // Between link() and unlink() the file has both names, so its content is reachable
            // throughout.
            if (unlink(path.c_str()) != 0) {
                logLine("FileUtils: kept a copy of %s as %s but cannot remove it: %s\n", path.c_str(),
                        candidate.c_str(), std::strerror(errno));
            }
            return candidate;
        }
        if (errno == EEXIST) continue;
        // The source itself is missing, so no other candidate name would help.
        if (errno == ENOENT) break;
        // Folders without hard links: rename, having checked the name is free.
        struct stat existing {};
        // lstat() does not follow links, so a dangling symbolic link also counts as a taken name.
        if (lstat(candidate.c_str(), &existing) == 0) continue;
        if (rename(path.c_str(), candidate.c_str()) == 0) return candidate;
        break;
    }
    logLine("FileUtils: cannot move %s aside: %s\n", path.c_str(), std::strerror(errno));
    return "";
}

}  // namespace platform
