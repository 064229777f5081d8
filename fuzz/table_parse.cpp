// The table parser on arbitrary bytes, read plain and scrambled: nothing crashes, every
// delivered line obeys the field rules, what the writer makes of the rows reads back as the same
// rows, and a scrambled table cut anywhere delivers exactly the lines that survived the cut.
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
    // Converting every field is the costly part; the fields of the two parses of the input
    // itself are converted, the re-reads of written and cut text only checked.
    bool convert = false;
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
        if (!result->convert) continue;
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

Result parse(const std::string& text, bool scrambled, bool convert = false) {
    Result result;
    result.convert = convert;
    CSV::parseCSVFileFromRaw(text.c_str(), &onLine, &result, scrambled);
    return result;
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
    check(parse(scrambled, true).rows == rows);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);  // parsers stop at a NUL

    const Result plain = parse(text, false, true);
    checkWriterRoundTrip(plain.rows);

    const Result scrambled = parse(text, true, true);
    checkWriterRoundTrip(scrambled.rows);

    // The same bytes scrambled by the encoder read as the plain parse did.
    const std::string upToNul(text.c_str());
    const std::string encoded = Base64Enc::encode(upToNul);
    check(parse(encoded, true).rows == plain.rows);

    // Cut short, they read as the text the whole groups before the cut hold. A cut between
    // groups cannot be told from a whole table; any other cut also loses its unended last line.
    if (!encoded.empty()) {
        const size_t cut = (static_cast<size_t>(data[0]) << 8 | data[size / 2]) % encoded.size();
        const std::string intact = upToNul.substr(0, cut / 4 * 3);
        const size_t lastLineFeed = intact.rfind('\n');
        const std::string survived =
            cut % 4 == 0 ? intact
                         : intact.substr(0, lastLineFeed == std::string::npos ? 0 : lastLineFeed + 1);
        check(parse(encoded.substr(0, cut), true).rows == parse(survived, false).rows);
    }
    return 0;
}
