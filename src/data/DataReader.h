// Base of every file-backed data container: receives a table's lines one by one through
// extrapolateData and optionally keeps every line's fields. Does not know any column layout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/data/CSV.h"

namespace CSV {

class DataReader {
public:
    DataReader() = default;
    DataReader(const DataReader&) = default;
    DataReader& operator=(const DataReader&) = default;

    // Called once per kept line, in file order.
    virtual void extrapolateData(std::vector<std::string>& fields) { (void)fields; }
    virtual ~DataReader() = default;

    // Line callback whose user pointer is the reader itself (as a DataReader*, which matters
    // for classes with several bases: use loadFile, or cast to DataReader* first).
    static bool parseLine(t_csvdata* data, int32_t index, void* user);

    // Reads a table through parseLine with this reader's m_encrypted flag.
    void loadFile(const std::string& fileName);

    // Every byte an ASCII letter, a space or '='; true for empty text.
    static bool isString(const std::string& text);
    // The field at index contains "true" (case-sensitive); false when there is no such field.
    static bool getBoolean(const std::vector<std::string>& fields, int32_t index);

    std::vector<std::vector<std::string>> m_rows;  // kept lines, when m_keepRows is set
    bool m_keepRows = false;
    bool m_encrypted = true;
};

}  // namespace CSV
