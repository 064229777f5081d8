// The asset bundle (read-only, a folder on desktop) and the writable folder of the player's files.
// Does not parse anything: callers get bytes. Does not decide file names: callers pass them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FileUtils {
public:
    static FileUtils& instance();

    // The bundle folder that relative asset names resolve in. Kept as an absolute path ending
    // with '/'; an empty name means the current folder.
    void setAssetRoot(const std::string& dir);
    const std::string& getAssetRoot() const { return m_assetRoot; }

    // Full path of an asset: a relative name resolves inside the bundle, an absolute one stays
    // as it is. A relative name that would escape the bundle ("..") is refused: one logged
    // line and an empty result. An inner ".." that stays inside ("a/../b") is allowed and
    // folded away, as are "." and repeated separators. An empty name is refused too.
    std::string fullPathForFilename(std::string_view name) const;

    // Both take an asset name or a full path (resolving a full path again changes nothing).
    // True for a regular file only.
    bool isFileExist(const std::string& path) const;

    // The whole file, or nothing when it cannot be read (one logged line unless the
    // missing-file notice was switched off). An empty file is an empty vector, not nothing.
    std::optional<std::vector<uint8_t>> getFileData(const std::string& path) const;

    // Missing-file notices; once switched off they stay off.
    void setPopupNotify(bool on) { m_popupNotify = on && m_popupNotify; }
    bool isPopupNotify() const { return m_popupNotify; }

    // The player's folder. Always ends with a separator; created (with its parents) on first
    // use. Default: $XDG_DATA_HOME/morvalind/, else ~/.local/share/morvalind/. An empty name
    // restores the default.
    void setWritablePath(const std::string& dir);
    std::string getWritablePath();

    // Paths of the two writers below are used as given (normally the writable folder followed
    // by a file name); they never resolve into the bundle.

    // Appends bytes to a file (created when missing). False when the write failed.
    bool appendToFile(const std::string& path, const void* data, size_t size);

    // Replaces a file's content so that a crash at any instant leaves either the old or the
    // new content whole: temporary file beside it, flushed and synced, renamed over the old,
    // then the folder synced. On failure the old file is untouched, the temporary file is
    // removed and the answer is false. A crash may leave a temporary file ("<name>.tmp-*").
    bool overwriteAtomically(const std::string& path, const void* data, size_t size);

    // Moves a file out of the way without destroying anything: renames it to "<path>.<tag>",
    // or "<path>.<tag>-2", "-3", ... when that name is taken (an earlier file kept aside is never
    // replaced). Returns the new path, or "" when the file could not be moved.
    std::string keepAside(const std::string& path, const std::string& tag);

private:
    FileUtils();
    std::string m_assetRoot;
    std::string m_writablePath;
    bool m_writableReady = false;
    bool m_popupNotify = true;
};

}  // namespace platform
