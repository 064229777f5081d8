// The text-table syntax shared by every data file and the save file: byte rules, line and
// field cutting, value classification and conversion, and the per-line parse loop.
// Does not know any file's columns; readers (CSV::DataReader) give the fields meaning.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace CSV {

// One kept line as handed to a line callback; valid only during the call.
struct t_csvdata {
    std::vector<std::string> fields;  // trimmed, non-empty, non-comment pieces
    int32_t fieldCount = 0;           // fields.size()
    std::string line;                 // the whole trimmed line
};

enum CSVDATA_TYPE : int32_t {
    CSV_TYPE_NONE = -1,
    CSV_TYPE_INT = 0,
    CSV_TYPE_FLOAT = 1,
    CSV_TYPE_BOOL = 2,
    CSV_TYPE_STRING = 3,
};

// Answers false to stop the parse; later lines are not delivered.
using LineCallback = bool (*)(t_csvdata* data, int32_t lineIndex, void* user);

// Letters, digits and # - = _ . ; every other byte is trimmed from field ends.
bool isAcceptableString(char c);
void ftrim(std::string& text);
void btrim(std::string& text);

// Pieces between delimiters, each trimmed; empty and '#'-led pieces are dropped, so field
// positions count non-empty fields only. There is no quoting.
std::vector<std::string> split(const std::string& text, char delimiter);

void removeUnneededChar(std::string& text, bool lowerCase);
void removeSpaces(std::string& text);  // 0x20 only
void toLowerCase(std::string& text);   // ASCII letters only

CSVDATA_TYPE checkCSVStringType(std::string text);

// Defined for int32_t, uint32_t and uint64_t.
template <typename T>
std::string NumberToString(T value);

// Reads the first number out of the digits, signs, dots and 'e's of the text; 0 when there
// is none. Defined for int32_t, uint32_t, uint64_t, float and double.
template <typename T>
T StringToNumber(const std::string& text);

// Reads a whole file (asset name or absolute path) and delivers its kept lines, numbered from 0
// (comment and blank lines take no number). Content after a NUL byte is ignored. A file that
// cannot be read delivers nothing; only the loading line is logged.
// Scrambled tables (encrypted) decode as far as they go: when the scrambled text is not whole
// (cut short, or a byte that stops decoding), the lines before the damage are delivered and the
// cut last line is not; one line is logged. A whole table without a final line feed delivers
// its last line too. Readers drop the delivered rows they cannot use by their own rules.
void parseCSVFile(const std::string& fileName, LineCallback callback, void* user, bool encrypted);

// The same loop on NUL-terminated text in memory, without logging.
void parseCSVFileFromRaw(const char* text, LineCallback callback, void* user, bool encrypted);

}  // namespace CSV
