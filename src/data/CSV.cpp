#include "src/data/CSV.h"

#include <algorithm>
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

// Length of the leading run of alphabet bytes: where decoding stops.
size_t alphabetRun(const std::string& text) {
    size_t run = 0;
    while (run < text.size() && isAlphabetByte(text[run])) ++run;
    return run;
}

// How scrambled text ends, given the run of alphabet bytes decoding reads.
struct t_scrambleEnd {
    bool padded = false;  // the run ends in its own padding: the encoder's end, nothing was cut
    bool whole = false;   // as the encoder writes it: only line-end whitespace after the end
};

t_scrambleEnd scrambleEnd(const std::string& text, size_t run) {
    size_t after = run;
    const size_t needed = run % 4 == 0 ? 0 : 4 - run % 4;
    while (after < text.size() && after - run < needed && text[after] == '=') ++after;
    t_scrambleEnd end;
    end.padded = needed != 0 && needed < 3 && after - run == needed;
    if (needed != 0 && !end.padded) return end;
    end.whole = true;
    for (size_t i = after; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r' && c != ' ' && c != '\t') end.whole = false;
    }
    return end;
}

// Returns false when scrambled text was not whole; what decodes is delivered all the same.
bool deliverLines(std::string text, LineCallback callback, void* user, bool encrypted) {
    bool whole = true;
    if (encrypted) {
        const size_t run = alphabetRun(text);
        const t_scrambleEnd end = scrambleEnd(text, run);
        whole = end.whole;
        std::string decoded = Base64Enc::decode(text);
        if (!whole && !end.padded) {
            // Decoding stopped early, where no encoder stops. Only the rotated groups before the
            // stop are what was written (a short tail after them was never rotated), and the line
            // they end in was cut: what is left is the lines ended by a line feed.
            decoded.resize(std::min(decoded.size(), run / 4 * 3));
            const size_t lastLineFeed = decoded.rfind('\n');
            decoded.resize(lastLineFeed == std::string::npos ? 0 : lastLineFeed + 1);
        }
        text = untilNul(decoded.data(), decoded.size());
    }
    if (callback == nullptr || text.empty()) return whole;

    const std::vector<std::string> lines = split(text, '\n');
    t_csvdata data;
    for (size_t i = 0; i < lines.size(); ++i) {
        data.fields = split(lines[i], ',');
        data.fieldCount = static_cast<int32_t>(data.fields.size());
        data.line = lines[i];
        if (!callback(&data, static_cast<int32_t>(i), user)) break;
    }
    return whole;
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

    // A missing data file is expected (defaults stay), so no notice for it. Asked here rather
    // than by silencing the file reader, whose notices the pictures and sounds still need.
    if (path.empty() || !files.isFileExist(path)) return;
    std::optional<std::vector<uint8_t>> contents = files.getFileData(path);
    if (!contents) return;

    std::string text = untilNul(reinterpret_cast<const char*>(contents->data()), contents->size());
    contents.reset();
    if (!deliverLines(std::move(text), callback, user, encrypted))
        platform::logLine("damaged table, read up to the damage :: %s\n", path.c_str());
}

void parseCSVFileFromRaw(const char* text, LineCallback callback, void* user, bool encrypted) {
    if (text == nullptr) return;
    deliverLines(std::string(text), callback, user, encrypted);
}

}  // namespace CSV
