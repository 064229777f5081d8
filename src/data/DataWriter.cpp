/*
 * Flattens a table into one string, scrambles it while m_encrypted is set, and hands the bytes to
 * the platform file layer under the writable folder.
 */
#include "src/data/DataWriter.h"

#include "platform/files/FileUtils.h"
#include "src/data/Base64Enc.h"

namespace CSV {

std::string DataWriter::getData_toString(const std::vector<std::vector<std::string>>& rows) const {
    std::string text;
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (i > 0) text.push_back(',');
            text += row[i];
        }
        // Ends the last row too: the rows {a, b} and {} become "a,b", a newline, then a blank
        // line. An empty table gives empty text.
        text.push_back('\n');
    }
    return m_encrypted ? Base64Enc::encode(text) : text;
}

bool DataWriter::writeData(const std::string& fileName, const std::vector<std::vector<std::string>>& rows,
                           WRITE_TYPE type) {
    platform::FileUtils& files = platform::FileUtils::instance();
    const std::string path = files.getWritablePath() + fileName;
    const std::string text = getData_toString(rows);
    if (type == WRITE_APPEND) return files.appendToFile(path, text.data(), text.size());
    return files.overwriteAtomically(path, text.data(), text.size());
}

}  // namespace CSV
