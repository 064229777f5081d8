/*
 * Keeps a mutex-guarded record of generated files, sheets and pictures, and turns it into
 * line-based text and back. Adding a sheet or picture goes through addFile() first, which refuses
 * bad names and paths already present, and only then stores the details. text() sorts its lines,
 * so the order in which threads added things does not show; parse() takes lines in any order and
 * joins frames to sheets at the end. The mutex is not recursive, so a method holding it must not
 * call another that locks.
 */
#include "tools/assetgen/Manifest.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace assetgen {

namespace {

// Starts with '#', so parse() skips it like any other comment line and does not check its text.
constexpr const char* kHeader = "# morvalind asset manifest 1";

struct t_kindName {
    KIND kind;
    const char* name;
};
// Read in both directions. A kind without a row here is written as "?", which kindFromName() does
// not know, so parse() would reject the resulting text.
constexpr t_kindName kKinds[] = {{KIND::SHEET, "sheet"},       {KIND::PICTURE, "picture"},
                                 {KIND::PARTICLE, "particle"}, {KIND::SOUND, "sound"},
                                 {KIND::MUSIC, "music"},       {KIND::TABLE, "table"}};

bool hasFlagIn(const std::vector<std::string>& flags, const std::string& flag) {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Takes decimal digits only, so a sign or stray letter fails, and out is set only on success. The
// limit of nine digits keeps v within a 32-bit int: 999999999 fits, while ten digits could pass
// 2147483647. "42" runs 0 * 10 + 4 = 4, then 4 * 10 + 2 = 42.
bool toInt(const std::string& word, int& out) {
    if (word.empty() || word.size() > 9) return false;
    int v = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

}  // namespace

const char* kindName(KIND kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind) return k.name;
    return "?";
}

bool kindFromName(const std::string& word, KIND& out) {
    for (const auto& k : kKinds)
        if (word == k.name) {
            out = k.kind;
            return true;
        }
    return false;
}

bool t_sheetEntry::hasFlag(const std::string& flag) const {
    return hasFlagIn(flags, flag);
}
bool t_pictureEntry::hasFlag(const std::string& flag) const {
    return hasFlagIn(flags, flag);
}

// Written by hand because std::mutex cannot be copied; the new object gets its own. A new data
// member must be added here and in operator=, or copies lose it. Only the source is locked, as no
// other thread can see this object yet.
Manifest::Manifest(const Manifest& other) {
    std::lock_guard lock(other.m_mutex);
    m_files = other.m_files;
    m_sheets = other.m_sheets;
    m_pictures = other.m_pictures;
}

Manifest& Manifest::operator=(const Manifest& other) {
    if (this == &other) return *this;
    // Copying first takes and releases the other object's lock before ours is taken. The two are
    // never held together, so a = b and b = a on two threads cannot deadlock.
    Manifest copy(other);
    std::scoped_lock lock(m_mutex);
    m_files = std::move(copy.m_files);
    m_sheets = std::move(copy.m_sheets);
    m_pictures = std::move(copy.m_pictures);
    return *this;
}

// A space would upset the word counts in parse(): "file sheet my ui.plist" splits into four words
// instead of three.
bool Manifest::validName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') return false;
    return true;
}

bool Manifest::addFile(KIND kind, const std::string& path) {
    if (!validName(path)) {
        platform::logLine("assetgen: bad file name \"%s\"\n", path.c_str());
        return false;
    }
    // One lock spans both search and insert, so two threads adding the same path cannot both
    // succeed.
    std::lock_guard lock(m_mutex);
    for (const auto& f : m_files)
        if (f.path == path) {
            platform::logLine("assetgen: %s written twice\n", path.c_str());
            return false;
        }
    m_files.push_back({kind, path});
    return true;
}

bool Manifest::addSheet(const t_sheetEntry& sheet) {
    // Frames and flags are checked before addFile() is called, so a bad one leaves the manifest
    // unchanged.
    for (const auto& f : sheet.frames)
        if (!validName(f.name)) {
            platform::logLine("assetgen: %s: bad frame name \"%s\"\n", sheet.plist.c_str(), f.name.c_str());
            return false;
        }
    for (const auto& flag : sheet.flags)
        if (!validName(flag)) return false;
    if (!addFile(KIND::SHEET, sheet.plist) || !addFile(KIND::SHEET, sheet.picture)) return false;
    // Locked only now because addFile() takes the same mutex itself.
    std::lock_guard lock(m_mutex);
    m_sheets.push_back(sheet);
    return true;
}

bool Manifest::addPicture(const t_pictureEntry& picture) {
    for (const auto& flag : picture.flags)
        if (!validName(flag)) return false;
    if (!addFile(KIND::PICTURE, picture.path)) return false;
    std::lock_guard lock(m_mutex);
    m_pictures.push_back(picture);
    return true;
}

std::vector<t_fileEntry> Manifest::files() const {
    std::lock_guard lock(m_mutex);
    auto out = m_files;
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return out;
}

std::vector<t_sheetEntry> Manifest::sheets() const {
    std::lock_guard lock(m_mutex);
    auto out = m_sheets;
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.plist < b.plist; });
    return out;
}

std::vector<t_pictureEntry> Manifest::pictures() const {
    std::lock_guard lock(m_mutex);
    auto out = m_pictures;
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return out;
}

t_sheetEntry Manifest::sheet(const std::string& plist) const {
    std::lock_guard lock(m_mutex);
    for (const auto& s : m_sheets)
        if (s.plist == plist) return s;
    return {};
}

t_pictureEntry Manifest::picture(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    for (const auto& p : m_pictures)
        if (p.path == path) return p;
    return {};
}

std::string Manifest::text() const {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(m_mutex);
        for (const auto& f : m_files) lines.push_back(std::string("file ") + kindName(f.kind) + " " + f.path);
        for (const auto& s : m_sheets) {
            std::string line = "sheet " + s.plist + " " + s.picture + " " + std::to_string(s.width) + " " +
                               std::to_string(s.height);
            for (const auto& flag : s.flags) line += " " + flag;
            lines.push_back(line);
            for (const auto& fr : s.frames)
                lines.push_back("frame " + s.plist + " " + fr.name + " " + std::to_string(fr.x) + " " +
                                std::to_string(fr.y) + " " + std::to_string(fr.w) + " " +
                                std::to_string(fr.h));
        }
        for (const auto& p : m_pictures) {
            std::string line =
                "picture " + p.path + " " + std::to_string(p.width) + " " + std::to_string(p.height);
            for (const auto& flag : p.flags) line += " " + flag;
            lines.push_back(line);
        }
    }
    // Sorting whole lines puts "frame" lines ahead of "sheet" lines, and frames in text order
    // rather than the order they were added. The header is put on afterwards so that it stays
    // first.
    std::sort(lines.begin(), lines.end());
    std::string out = std::string(kHeader) + "\n";
    for (const auto& l : lines) out += l + "\n";
    return out;
}

bool Manifest::write(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text();
    // Closing comes before the test because buffered bytes may fail only when flushed. A failed
    // open also leaves the stream in a failed state, so one test covers both.
    out.close();
    if (!out) {
        platform::logLine("assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool Manifest::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        platform::logLine("assetgen: no manifest %s\n", path.c_str());
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parse(buffer.str());
}

// Gathers everything in locals and stores it only at the end, so a failure leaves the old content
// as it was.
bool Manifest::parse(const std::string& text) {
    std::vector<t_fileEntry> files;
    std::vector<t_sheetEntry> sheets;
    std::vector<t_pictureEntry> pictures;
    std::vector<std::pair<std::string, t_frameEntry>> frames;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        auto w = split(line);
        // Stays false for an unknown first word or a wrong word count, so these take the same exit
        // as a bad number.
        bool ok = false;
        if (w[0] == "file" && w.size() == 3) {
            t_fileEntry f;
            f.path = w[2];
            ok = kindFromName(w[1], f.kind);
            if (ok) files.push_back(f);
        } else if (w[0] == "sheet" && w.size() >= 5) {
            t_sheetEntry s;
            s.plist = w[1];
            s.picture = w[2];
            ok = toInt(w[3], s.width) && toInt(w[4], s.height);
            s.flags.assign(w.begin() + 5, w.end());
            if (ok) sheets.push_back(s);
        } else if (w[0] == "frame" && w.size() == 7) {
            t_frameEntry f;
            f.name = w[2];
            ok = toInt(w[3], f.x) && toInt(w[4], f.y) && toInt(w[5], f.w) && toInt(w[6], f.h);
            if (ok) frames.emplace_back(w[1], f);
        } else if (w[0] == "picture" && w.size() >= 4) {
            t_pictureEntry p;
            p.path = w[1];
            ok = toInt(w[2], p.width) && toInt(w[3], p.height);
            p.flags.assign(w.begin() + 4, w.end());
            if (ok) pictures.push_back(p);
        }
        if (!ok) {
            platform::logLine("assetgen: manifest line %d is malformed\n", number);
            return false;
        }
    }
    // Frames wait until every line is read, because text() writes them before the sheets they
    // belong to.
    for (auto& [plist, frame] : frames) {
        auto it = std::find_if(sheets.begin(), sheets.end(),
                               [&name = plist](const auto& s) { return s.plist == name; });
        if (it == sheets.end()) {
            platform::logLine("assetgen: manifest frame %s of unknown sheet %s\n", frame.name.c_str(),
                              plist.c_str());
            return false;
        }
        it->frames.push_back(frame);
    }
    // All three lists change under one lock, so another thread sees the old manifest or the new
    // one, not a mixture.
    std::lock_guard lock(m_mutex);
    m_files = std::move(files);
    m_sheets = std::move(sheets);
    m_pictures = std::move(pictures);
    return true;
}

}  // namespace assetgen
