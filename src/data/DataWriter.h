// Writer of text tables (the save file): rows joined by commas, one line each, optionally
// scrambled, written into the player's writable folder. Does no quoting or escaping.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace CSV {

class DataWriter {
public:
    enum WRITE_TYPE : int32_t {
        WRITE_APPEND = 0,
        WRITE_OVERWRITE = 1,
    };

    DataWriter() = default;
    DataWriter(const DataWriter&) = default;
    DataWriter& operator=(const DataWriter&) = default;
    virtual ~DataWriter() = default;

    // Writes the table into fileName inside the writable folder; false when the file could not
    // be written. Overwriting replaces the file atomically: a crash leaves the old or the new
    // table whole, never a truncated one.
    bool writeData(const std::string& fileName, const std::vector<std::vector<std::string>>& rows,
                   WRITE_TYPE type);

    // Exactly the bytes writeData would write for these rows.
    std::string getData_toString(const std::vector<std::vector<std::string>>& rows) const;

    bool m_encrypted = true;
};

}  // namespace CSV
