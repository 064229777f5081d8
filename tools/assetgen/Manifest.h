// The list of everything the generator wrote: every file with its kind, every sheet with its
// picture and frames, every single picture with its size. Written as OUT_DIR/manifest.txt (format
// in docs/assets.md) and read back by the tests and the gallery. Thread-safe to fill.
// Does not write or check the files themselves.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace assetgen {

enum class KIND { SHEET, PICTURE, PARTICLE, SOUND, MUSIC, TABLE };

const char* kindName(KIND kind);
// False for an unknown word.
bool kindFromName(const std::string& word, KIND& out);

struct t_fileEntry {
    KIND kind = KIND::SHEET;
    std::string path;  // relative to the output folder, '/' separated
};

struct t_frameEntry {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;  // pixels in the sheet picture
};

// Flags: "pot" (power-of-two sides required), "columns" (frames are full-height columns that
// tile vertically), "additive" (drawn with additive blending), "tiles" (tiles seamlessly).
struct t_sheetEntry {
    std::string plist;    // frame list file
    std::string picture;  // the picture the list names
    int width = 0, height = 0;
    std::vector<std::string> flags;
    std::vector<t_frameEntry> frames;
    bool hasFlag(const std::string& flag) const;
};

struct t_pictureEntry {
    std::string path;
    int width = 0, height = 0;
    std::vector<std::string> flags;
    bool hasFlag(const std::string& flag) const;
};

class Manifest {
public:
    Manifest() = default;
    Manifest(const Manifest& other);
    Manifest& operator=(const Manifest& other);

    // Names must be non-empty and hold no whitespace (the line format splits on spaces).
    // False (one logged line) otherwise, or when the path is already registered.
    bool addFile(KIND kind, const std::string& path);
    // Also registers the frame list and its picture as files of kind SHEET.
    bool addSheet(const t_sheetEntry& sheet);
    // Also registers the file as kind PICTURE.
    bool addPicture(const t_pictureEntry& picture);

    std::vector<t_fileEntry> files() const;
    std::vector<t_sheetEntry> sheets() const;
    std::vector<t_pictureEntry> pictures() const;
    // Null-safe lookups; empty entries (path "") when absent.
    t_sheetEntry sheet(const std::string& plist) const;
    t_pictureEntry picture(const std::string& path) const;

    // The manifest text: sorted lines, so equal content gives equal bytes.
    std::string text() const;
    bool write(const std::string& path) const;
    // Replaces the content with a parsed file; false (one logged line) on a missing file or
    // a malformed line.
    bool read(const std::string& path);
    bool parse(const std::string& text);

private:
    static bool validName(const std::string& name);

    mutable std::mutex m_mutex;
    std::vector<t_fileEntry> m_files;
    std::vector<t_sheetEntry> m_sheets;
    std::vector<t_pictureEntry> m_pictures;
};

}  // namespace assetgen
