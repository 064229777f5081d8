/*
 * Connects the CSV parse loop to a reader object: loadFile passes the reader as the callback's
 * user pointer, and parseLine turns it back and hands each line's fields to the virtual
 * extrapolateData.
 */
#include "src/data/DataReader.h"

namespace CSV {

bool DataReader::parseLine(t_csvdata* data, int32_t index, void* user) {
    (void)index;
    auto* reader = static_cast<DataReader*>(user);
    if (reader == nullptr || data == nullptr) return false;
    // Copied before extrapolateData, which gets the fields by non-const reference and may change
    // them.
    if (reader->m_keepRows) reader->m_rows.push_back(data->fields);
    reader->extrapolateData(data->fields);
    return true;
}

void DataReader::loadFile(const std::string& fileName) {
    parseCSVFile(fileName, &DataReader::parseLine, static_cast<DataReader*>(this), m_encrypted);
}

bool DataReader::isString(const std::string& text) {
    for (char c : text) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && c != ' ' && c != '=') return false;
    }
    return true;
}

bool DataReader::getBoolean(const std::vector<std::string>& fields, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= fields.size()) return false;
    return fields[static_cast<size_t>(index)].find("true") != std::string::npos;
}

}  // namespace CSV
