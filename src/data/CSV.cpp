#include "src/data/CSV.h"

#include <cstring>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/files/FileUtils.h"
#include "src/data/Base64Enc.h"

namespace CSV {
namespace {

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Text up to the first NUL: content after it is ignored, in files and in decoded text alike.
std::string untilNul(const char* bytes, size_t size) {
    if (size == 0) return {};  // an empty file's data pointer may be null
    const void* nul = std::memchr(bytes, '\0', size);
    return std::string(bytes, nul ? static_cast<const char*>(nul) - bytes : size);
}

bool isAlphabetByte(char c) {
    return isAsciiLetter(c) || isAsciiDigit(c) || c == '+' || c == '/';
}

// Scrambled text exactly as the encoder writes it: whole groups of four, padding only at the
// end, nothing after it but line-end whitespace. A file cut short almost never is.
bool isWellFormedScramble(const std::string& text) {
    size_t end = text.size();
    while (end > 0 &&
           (text[end - 1] == '\n' || text[end - 1] == '\r' || text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    if (end % 4 != 0) return false;
    size_t body = 0;
    while (body < end && isAlphabetByte(text[body])) ++body;
    const size_t pads = end - body;
    if (pads > 2) return false;
    for (size_t i = body; i < end; ++i) {
        if (text[i] != '=') return false;
    }
    return true;
}

// Decoded tables are printable ASCII lines, and every writer ends the last line with a line
// feed: a wrong key or a cut file decodes to something else.
bool isTableText(const std::string& text) {
    if (text.empty() || text.back() != '\n') return false;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f) continue;
        if (c != '\n' && c != '\r' && c != '\t') return false;
    }
    return true;
}

// False when scrambled text does not decode to a table; nothing is delivered then.
bool deliverLines(std::string text, LineCallback callback, void* user, bool encrypted) {
    if (text.empty()) return true;
    if (encrypted) {
        if (!isWellFormedScramble(text)) return false;
        const std::string decoded = Base64Enc::decode(text);
        text = untilNul(decoded.data(), decoded.size());
        if (!isTableText(text)) return false;
    }
    if (callback == nullptr) return true;

    const std::vector<std::string> lines = split(text, '\n');
    t_csvdata data;
    for (size_t i = 0; i < lines.size(); ++i) {
        data.fields = split(lines[i], ',');
        data.fieldCount = static_cast<int32_t>(data.fields.size());
        data.line = lines[i];
        if (!callback(&data, static_cast<int32_t>(i), user)) break;
    }
    return true;
}

}  // namespace

bool isAcceptableString(char c) {
    return isAsciiLetter(c) || isAsciiDigit(c) || c == '#' || c == '-' || c == '=' || c == '_' || c == '.';
}

void ftrim(std::string& text) {
    size_t start = 0;
    while (start < text.size() && !isAcceptableString(text[start])) ++start;
    text.erase(0, start);
}

void btrim(std::string& text) {
    size_t end = text.size();
    while (end > 0 && !isAcceptableString(text[end - 1])) --end;
    text.erase(end);
}

std::vector<std::string> split(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(delimiter, start);
        if (end == std::string::npos) end = text.size();
        std::string piece = text.substr(start, end - start);
        ftrim(piece);
        btrim(piece);
        if (!piece.empty() && piece[0] != '#' && isAcceptableString(piece[0]))
            pieces.push_back(std::move(piece));
        start = end + 1;
    }
    return pieces;
}

void removeUnneededChar(std::string& text, bool lowerCase) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text) {
        if (!isAcceptableString(c)) continue;
        if (lowerCase && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        kept.push_back(c);
    }
    text = std::move(kept);
}

void removeSpaces(std::string& text) {
    std::erase(text, ' ');
}

void toLowerCase(std::string& text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}

CSVDATA_TYPE checkCSVStringType(std::string text) {
    removeSpaces(text);
    if (text.find("true") != std::string::npos || text.find("false") != std::string::npos)
        return CSV_TYPE_BOOL;
    if (text.find('=') != std::string::npos) return CSV_TYPE_STRING;

    bool letter = false, number = false, dot = false, suffix = false;
    for (char c : text) {
        if (c == 'f' && number && !suffix) {
            // A float suffix such as "2f"; it also forgives letters seen before it.
            suffix = true;
            letter = false;
        } else if (isAsciiLetter(c) || c == '_') {
            letter = true;
        } else if (isAsciiDigit(c) || c == '-') {
            number = true;
        } else if (c == '.') {
            dot = true;
        }
    }
    if (letter) return CSV_TYPE_STRING;
    if (number && (dot || suffix)) return CSV_TYPE_FLOAT;
    if (number) return CSV_TYPE_INT;
    return CSV_TYPE_NONE;
}

template <typename T>
std::string NumberToString(T value) {
    std::ostringstream stream;
    stream << value;
    return stream.str();
}
template std::string NumberToString<int32_t>(int32_t);
template std::string NumberToString<uint32_t>(uint32_t);
template std::string NumberToString<uint64_t>(uint64_t);

template <typename T>
T StringToNumber(const std::string& text) {
    std::string usable;
    usable.reserve(text.size());
    for (char c : text) {
        if (isAsciiDigit(c) || c == '+' || c == '-' || c == '.' || c == 'e') usable.push_back(c);
    }
    std::istringstream stream(usable);
    T value{};
    if (!(stream >> value)) return T{};
    return value;
}
template int32_t StringToNumber<int32_t>(const std::string&);
template uint32_t StringToNumber<uint32_t>(const std::string&);
template uint64_t StringToNumber<uint64_t>(const std::string&);
template float StringToNumber<float>(const std::string&);
template double StringToNumber<double>(const std::string&);

void parseCSVFile(const std::string& fileName, LineCallback callback, void* user, bool encrypted) {
    platform::FileUtils& files = platform::FileUtils::instance();
    const std::string path = files.fullPathForFilename(fileName);
    platform::logLine(encrypted ? "loading encrypted :: %s\n" : "loading :: %s\n", path.c_str());

    // A missing data file is expected (defaults stay), so no notice for it.
    files.setPopupNotify(false);
    if (path.empty()) return;
    std::optional<std::vector<uint8_t>> contents = files.getFileData(path);
    if (!contents) return;

    std::string text = untilNul(reinterpret_cast<const char*>(contents->data()), contents->size());
    contents.reset();
    if (!deliverLines(std::move(text), callback, user, encrypted))
        platform::logLine("unreadable table :: %s\n", path.c_str());
}

void parseCSVFileFromRaw(const char* text, LineCallback callback, void* user, bool encrypted) {
    if (text == nullptr) return;
    deliverLines(std::string(text), callback, user, encrypted);
}

}  // namespace CSV
