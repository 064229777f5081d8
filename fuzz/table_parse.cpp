// The table parser on arbitrary bytes, read plain and scrambled: nothing crashes, every
// delivered line obeys the field rules, and what the writer makes of the rows reads back as
// the same rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "src/data/Base64Enc.h"
#include "src/data/CSV.h"
#include "src/data/DataReader.h"
#include "src/data/DataWriter.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

void check(bool ok) {
    if (!ok) std::abort();
}

struct Result {
    Rows rows;
    int32_t nextIndex = 0;
};

bool onLine(CSV::t_csvdata* data, int32_t index, void* user) {
    auto* result = static_cast<Result*>(user);
    check(index == result->nextIndex++);
    check(data->fieldCount == static_cast<int32_t>(data->fields.size()));
    check(data->fieldCount >= 1);  // a kept line starts with a field
    check(!data->line.empty() && data->line.find('\n') == std::string::npos);
    for (const std::string& field : data->fields) {
        check(!field.empty() && field[0] != '#');
        check(CSV::isAcceptableString(field.front()) && CSV::isAcceptableString(field.back()));
        check(field.find(',') == std::string::npos);
        // Conversions of any field are total.
        (void)CSV::checkCSVStringType(field);
        (void)CSV::StringToNumber<int32_t>(field);
        (void)CSV::StringToNumber<uint32_t>(field);
        (void)CSV::StringToNumber<uint64_t>(field);
        (void)CSV::StringToNumber<float>(field);
        (void)CSV::StringToNumber<double>(field);
        (void)CSV::DataReader::isString(field);
    }
    (void)CSV::DataReader::getBoolean(data->fields, static_cast<int32_t>(data->line.size() % 4));
    result->rows.push_back(data->fields);
    return true;
}

Result parse(const std::string& text, bool scrambled) {
    Result result;
    CSV::parseCSVFileFromRaw(text.c_str(), &onLine, &result, scrambled);
    return result;
}

bool isTableText(const std::string& text) {
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 || u >= 0x7f) && c != '\n' && c != '\r' && c != '\t') return false;
    }
    return true;
}

void checkWriterRoundTrip(const Rows& rows) {
    if (rows.empty()) return;
    CSV::DataWriter writer;
    writer.m_encrypted = false;
    const std::string text = writer.getData_toString(rows);
    check(parse(text, false).rows == rows);

    writer.m_encrypted = true;
    const std::string scrambled = writer.getData_toString(rows);
    check(Base64Enc::decode(scrambled) == text);
    // A written table of text reads back whole; anything else is refused whole.
    const Rows back = parse(scrambled, true).rows;
    check(isTableText(text) ? back == rows : back.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);  // parsers stop at a NUL

    const Result plain = parse(text, false);
    checkWriterRoundTrip(plain.rows);

    const Result scrambled = parse(text, true);
    checkWriterRoundTrip(scrambled.rows);

    // The same bytes scrambled by the writer's encoder read as the plain parse did, when they
    // are a table of text ending in a line feed.
    const std::string upToNul(text.c_str());
    if (!upToNul.empty() && upToNul.back() == '\n' && isTableText(upToNul))
        check(parse(Base64Enc::encode(upToNul), true).rows == plain.rows);
    return 0;
}
