// tablecodec: scrambles a readable text table into the shipped form and back, with the game's
// own encoding and table reader, so what it accepts is exactly what the game can read.
// Does not know any table's columns.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "src/data/Base64Enc.h"
#include "tools/tablecodec/TableText.h"

namespace {

using tabletext::firstNonTextByte;
using tabletext::rowCount;

// Status for a file that was turned down or could not be read or written, kept apart from a wrong
// command line so that scripts can tell them apart.
constexpr int EXIT_REFUSED = 1;
constexpr int EXIT_USAGE = 2;

// The caller picks the stream: help that was asked for goes to stdout, help after a mistake to
// stderr.
void usage(FILE* to) {
    std::fputs(
        "usage: tablecodec encode in.txt out_enc.txt   scramble a readable table\n"
        "       tablecodec decode in_enc.txt out.txt   unscramble a shipped table\n",
        to);
}

int refuse(const std::string& file, const std::string& why) {
    std::fprintf(stderr, "tablecodec: %s: %s\n", file.c_str(), why.c_str());
    return EXIT_REFUSED;
}

// No value means the file could not be read. An empty file is a valid result, an empty string, and
// the callers turn it down with their own message.
std::optional<std::string> readWhole(const std::string& path) {
    std::error_code error;
    // Checked first because some systems let a directory be opened as a stream and fail only on
    // reading. With the error code a missing path gives false instead of an exception.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Nothing is tested along the way: a failed open or write leaves its mark on the stream. Closing
// before the test flushes the last bytes, so a full disk is reported too.
bool writeWhole(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

int encode(const std::string& inPath, const std::string& outPath) {
    const std::optional<std::string> input = readWhole(inPath);
    if (!input) return refuse(inPath, "cannot be read (missing, or not a file)");
    std::string text = *input;

    const long bad = firstNonTextByte(text);
    if (bad >= 0) {
        char why[96];
        std::snprintf(why, sizeof why, "byte 0x%02x at offset %ld is not printable ASCII text",
                      static_cast<unsigned char>(text[static_cast<size_t>(bad)]), bad);
        return refuse(inPath, why);
    }
    const int rows = rowCount(text, false);
    // Also guards the line below, as back() needs at least one character and an empty text has no
    // rows.
    if (rows == 0) return refuse(inPath, "has no table rows (empty, or only comments and blank lines)");
    // The game takes a table that does not end in a line feed for a cut one.
    if (text.back() != '\n') text.push_back('\n');

    const std::string scrambled = Base64Enc::encode(text);
    // Both checks run before anything is written, so a refused table leaves an existing output
    // file as it was. The bytes must come back unchanged, and the reader must find as many rows as
    // in the plain text.
    if (Base64Enc::decode(scrambled) != text || rowCount(scrambled, true) != rows)
        return refuse(inPath, "does not read back the same after scrambling");
    if (!writeWhole(outPath, scrambled)) return refuse(outPath, "cannot be written");
    return 0;
}

int decode(const std::string& inPath, const std::string& outPath) {
    const std::optional<std::string> input = readWhole(inPath);
    if (!input) return refuse(inPath, "cannot be read (missing, or not a file)");
    // As the game does, the content ends at the first NUL.
    const std::string scrambled(input->c_str());
    // Catches a file of nothing but white space, or one that starts with a NUL, and gives it a
    // clearer message than the row check would.
    if (scrambled.find_first_not_of(" \t\r\n") == std::string::npos) return refuse(inPath, "is empty");

    // The reader has to find a row before the output file is touched.
    if (rowCount(scrambled, true) == 0)
        return refuse(inPath,
                      "does not decode to a table (not scrambled with this game's key, cut short, "
                      "garbled, or holds no rows)");
    const std::string decoded = Base64Enc::decode(scrambled);
    // The text is cut at its first NUL as well, so no bytes after it reach the readable file.
    const std::string text(decoded.c_str());
    if (!writeWhole(outPath, text)) return refuse(outPath, "cannot be written");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        usage(stdout);
        return 0;
    }
    // Four counts the program's own name, the command and the two files.
    if (argc != 4) {
        std::fputs("tablecodec: expected a command and two file names\n", stderr);
        usage(stderr);
        return EXIT_USAGE;
    }
    const std::string mode = argv[1];
    if (mode == "encode") return encode(argv[2], argv[3]);
    if (mode == "decode") return decode(argv[2], argv[3]);
    std::fprintf(stderr, "tablecodec: unknown command '%s'\n", mode.c_str());
    usage(stderr);
    return EXIT_USAGE;
}
