/*
 * Checks the text-table parser from single bytes up to whole tables. The first tests call the
 * byte, trimming, splitting, classifying and number helpers directly with fixed inputs. The parse
 * tests then send plain or scrambled text through parseCSVFileFromRaw, whose callback appends to a
 * Collector that reaches it as the user pointer. The last tests cut or damage scrambled text and
 * compare the delivered lines with those of the intact table, so they rely on Base64Enc encoding
 * correctly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "src/data/Base64Enc.h"
#include "src/data/CSV.h"

namespace {

using Fields = std::vector<std::string>;

// One callback call, held as copies so that the tests can examine it after the parse has returned.
struct DeliveredLine {
    int32_t index;
    Fields fields;
    std::string line;
};

struct Collector {
    std::vector<DeliveredLine> lines;
    // Delivered indices start at 0, so the default of -1 matches none and the parse runs to the
    // end.
    int32_t stopAfter = -1;  // index after which the callback answers false

    static bool onLine(CSV::t_csvdata* data, int32_t index, void* user) {
        auto* self = static_cast<Collector*>(user);
        // Checked on every delivered line, so each parse test also proves that the count and the
        // vector agree.
        EXPECT_EQ(data->fieldCount, static_cast<int32_t>(data->fields.size()));
        self->lines.push_back({index, data->fields, data->line});
        return index != self->stopAfter;
    }
};

// The final false tells the parser that the text is plain; parseScrambled passes true to have it
// decoded first.
std::vector<DeliveredLine> parsePlain(const std::string& text, int32_t stopAfter = -1) {
    Collector collector;
    collector.stopAfter = stopAfter;
    CSV::parseCSVFileFromRaw(text.c_str(), &Collector::onLine, &collector, false);
    return collector.lines;
}

std::vector<DeliveredLine> parseScrambled(const std::string& text) {
    Collector collector;
    CSV::parseCSVFileFromRaw(text.c_str(), &Collector::onLine, &collector, true);
    return collector.lines;
}

TEST(CSVBytes, AcceptableBytesAreLettersDigitsAndFivePunctuationMarks) {
    std::string accepted;
    // The bytes are tried in ascending order, so the expected string must list them by byte value:
    // '=' falls between the digits and the capitals, '_' between the two alphabets.
    for (int c = 0; c < 256; ++c) {
        if (CSV::isAcceptableString(static_cast<char>(c))) accepted.push_back(static_cast<char>(c));
    }
    EXPECT_EQ(accepted, "#-.0123456789=ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz");
}

TEST(CSVBytes, TrimmingAndCleaning) {
    // The front trim drops the space, tab, quote and plus and stops at the 5. The back trim then
    // drops the carriage return and the bracket, while the space before the x stays because it is
    // inside.
    std::string s = " \t\"+5 x]\r";
    CSV::ftrim(s);
    EXPECT_EQ(s, "5 x]\r");
    CSV::btrim(s);
    EXPECT_EQ(s, "5 x");

    // Nothing here is worth keeping, so the trim has to stop at the end of the string and leave it
    // empty.
    std::string all = "\"+\"";
    CSV::ftrim(all);
    EXPECT_EQ(all, "");

    // The flag chooses lower-casing. In both modes spaces, commas, the plus and the byte above 127
    // disappear, inside the text as well as at its ends.
    std::string messy = " Ab-C_d.e=F#, +G\x80";
    CSV::removeUnneededChar(messy, true);
    EXPECT_EQ(messy, "ab-c_d.e=f#g");
    messy = " Ab, C";
    CSV::removeUnneededChar(messy, false);
    EXPECT_EQ(messy, "AbC");

    // Only the space character goes; the tab and the line feed stay.
    std::string spaced = " a\tb  c\n";
    CSV::removeSpaces(spaced);
    EXPECT_EQ(spaced, "a\tbc\n");

    // Only ASCII letters change. The byte 0xc9 must come through as it is, or text in other
    // encodings would be altered.
    std::string mixed = "MiXeD 12 \xc9";
    CSV::toLowerCase(mixed);
    EXPECT_EQ(mixed, "mixed 12 \xc9");
}

// A dropped piece leaves no gap: "a,,b" gives b at index 1, not 2, so an empty column moves the
// later ones forward. A # drops a piece only when it comes first, which is why "x#" survives.
TEST(CSVSplit, PiecesAreTrimmedAndEmptyOrCommentPiecesDropped) {
    const struct {
        std::string text;
        Fields fields;
    } cases[] = {
        {"a,,b", {"a", "b"}},
        {" , x", {"x"}},
        {"x,#y,z", {"x", "z"}},
        {"a,b,", {"a", "b"}},
        {"+5, 'q' ,[7]", {"5", "q", "7"}},
        {"a b,c", {"a b", "c"}},
        {"key = value\r", {"key = value"}},
        {"  # note", {}},
        {"", {}},
        {",,,", {}},
        {"x#,y", {"x#", "y"}},
    };
    for (const auto& c : cases) EXPECT_EQ(CSV::split(c.text, ','), c.fields) << c.text;
}

// Spaces don't count, so " 4 2 " is an integer and "t r u e" a boolean. A final lower-case f right
// after a digit makes a float whatever precedes it, as in "a3f", but "2ff" and "2F" stay strings.
// Containing "true" is enough for a boolean, as "untrue" shows.
TEST(CSVClassify, TypeOfValueText) {
    const struct {
        std::string text;
        CSV::CSVDATA_TYPE type;
    } cases[] = {
        {"12", CSV::CSV_TYPE_INT},      {"-3", CSV::CSV_TYPE_INT},        {" 4 2 ", CSV::CSV_TYPE_INT},
        {"1.5", CSV::CSV_TYPE_FLOAT},   {"2f", CSV::CSV_TYPE_FLOAT},      {"0.5f", CSV::CSV_TYPE_FLOAT},
        {"3f", CSV::CSV_TYPE_FLOAT},    {"a3f", CSV::CSV_TYPE_FLOAT},     {"1e5f", CSV::CSV_TYPE_FLOAT},
        {"1e5", CSV::CSV_TYPE_STRING},  {"abc", CSV::CSV_TYPE_STRING},    {"f1", CSV::CSV_TYPE_STRING},
        {"3fa", CSV::CSV_TYPE_STRING},  {"2ff", CSV::CSV_TYPE_STRING},    {"2F", CSV::CSV_TYPE_STRING},
        {"a_", CSV::CSV_TYPE_STRING},   {"yes=no", CSV::CSV_TYPE_STRING}, {"1=2", CSV::CSV_TYPE_STRING},
        {"untrue", CSV::CSV_TYPE_BOOL}, {"false", CSV::CSV_TYPE_BOOL},    {"t r u e", CSV::CSV_TYPE_BOOL},
        {".", CSV::CSV_TYPE_NONE},      {"", CSV::CSV_TYPE_NONE},         {"+/", CSV::CSV_TYPE_NONE},
    };
    for (const auto& c : cases) EXPECT_EQ(CSV::checkCSVStringType(c.text), c.type) << "'" << c.text << "'";
}

TEST(CSVNumbers, StringToNumberKeepsOnlyNumberBytes) {
    EXPECT_EQ(CSV::StringToNumber<int32_t>("12px"), 12);
    // The comma is removed rather than read as a decimal point, so the digits on both sides join
    // into 15.
    EXPECT_EQ(CSV::StringToNumber<int32_t>("1,5"), 15);
    EXPECT_EQ(CSV::StringToNumber<int32_t>("12.7"), 12);
    EXPECT_EQ(CSV::StringToNumber<int32_t>("-42"), -42);
    EXPECT_EQ(CSV::StringToNumber<int32_t>("+7"), 7);
    // Text without a usable number gives 0, so a caller can't tell it from a real zero.
    EXPECT_EQ(CSV::StringToNumber<int32_t>(""), 0);
    EXPECT_EQ(CSV::StringToNumber<int32_t>("-"), 0);
    EXPECT_EQ(CSV::StringToNumber<int32_t>("abc"), 0);
    EXPECT_EQ(CSV::StringToNumber<int32_t>("99999999999"), 0);  // out of range does not convert
    EXPECT_EQ(CSV::StringToNumber<uint32_t>("4000000000"), 4000000000u);
    // The largest 64-bit value would lose its last digits if the conversion went through a double.
    EXPECT_EQ(CSV::StringToNumber<uint64_t>("18446744073709551615"), UINT64_MAX);
    EXPECT_FLOAT_EQ(CSV::StringToNumber<float>("0.5f"), 0.5f);
    EXPECT_FLOAT_EQ(CSV::StringToNumber<float>("1e3"), 1000.0f);
    EXPECT_DOUBLE_EQ(CSV::StringToNumber<double>("x-2.25y"), -2.25);
    EXPECT_DOUBLE_EQ(CSV::StringToNumber<double>("."), 0.0);
}

TEST(CSVNumbers, NumberToStringPrintsDecimal) {
    EXPECT_EQ(CSV::NumberToString<int32_t>(-17), "-17");
    EXPECT_EQ(CSV::NumberToString<int32_t>(0), "0");
    EXPECT_EQ(CSV::NumberToString<uint32_t>(4294967295u), "4294967295");
    EXPECT_EQ(CSV::NumberToString<uint64_t>(UINT64_MAX), "18446744073709551615");
    // The smallest int32 has no positive counterpart in its type, so reading the digits first and
    // negating afterwards would overflow.
    EXPECT_EQ(CSV::StringToNumber<int32_t>(CSV::NumberToString<int32_t>(INT32_MIN)), INT32_MIN);
}

TEST(CSVParse, LinesFieldsAndIndices) {
    // Six lines of input give three deliveries: the two comments and the blank line are skipped,
    // and the indices run on without gaps.
    const auto lines = parsePlain("a\n#c\nb, 2 ,\"x\"\r\n\n  # note\nkey = value\r\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].index, 0);
    EXPECT_EQ(lines[0].fields, Fields({"a"}));
    EXPECT_EQ(lines[1].index, 1);  // the comment took no number
    EXPECT_EQ(lines[1].fields, Fields({"b", "2", "x"}));
    // The whole line is trimmed only at its ends, so it loses the closing quote and the carriage
    // return but keeps the quote before x. The fields are trimmed one by one and lose both quotes.
    EXPECT_EQ(lines[1].line, "b, 2 ,\"x");
    EXPECT_EQ(lines[2].index, 2);
    EXPECT_EQ(lines[2].fields, Fields({"key = value"}));
    EXPECT_EQ(lines[2].line, "key = value");
}

TEST(CSVParse, TablesWithoutDataLinesDeliverNothing) {
    // The last table has lines of separators and quotes alone; with no field left after trimming,
    // they aren't delivered either.
    for (const std::string text : {"", "\n\n\r\n", "# one\n  # two\r\n#", " , ,\n\"\"\n"}) {
        EXPECT_TRUE(parsePlain(text).empty()) << text;
    }
}

TEST(CSVParse, CallbackAnsweringFalseStopsTheParse) {
    // Line a has index 0 and is recorded before the callback answers false, so one line arrives
    // and b and c don't.
    const auto lines = parsePlain("a\nb\nc\n", 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].fields, Fields({"a"}));
}

TEST(CSVParse, NullTextOrCallbackIsHarmless) {
    Collector collector;
    CSV::parseCSVFileFromRaw(nullptr, &Collector::onLine, &collector, false);
    CSV::parseCSVFileFromRaw("a\n", nullptr, &collector, false);
    // The scrambled path has its own check, since there the text is decoded before any callback is
    // needed.
    CSV::parseCSVFileFromRaw(Base64Enc::encode("a\n").c_str(), nullptr, &collector, true);
    EXPECT_TRUE(collector.lines.empty());
}

TEST(CSVParse, ScrambledTableDecodesBeforeSplitting) {
    const std::string table = "# planets\nid,10000,1.5\nname , ice\n";
    const auto lines = parseScrambled(Base64Enc::encode(table));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].fields, Fields({"id", "10000", "1.5"}));
    EXPECT_EQ(lines[1].fields, Fields({"name", "ice"}));
    // A trailing line end after the scrambled text changes nothing.
    EXPECT_EQ(parseScrambled(Base64Enc::encode(table) + "\r\n").size(), 2u);
}

TEST(CSVParse, DecodedContentEndsAtItsFirstNul) {
    // The explicit length of 9 keeps the zero byte and the row after it in the string; built from
    // the literal alone, it would end at the zero.
    const std::string table = std::string("a,1\n\0b,2\n", 9);
    const auto lines = parseScrambled(Base64Enc::encode(table));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].fields, Fields({"a", "1"}));
}

// An index past the end gives an empty row instead of an invalid access.
Fields fieldsOf(const std::vector<DeliveredLine>& lines, size_t i) {
    return i < lines.size() ? lines[i].fields : Fields{};
}

TEST(CSVParse, CutScrambledTableDeliversTheLinesBeforeTheCut) {
    const std::string table = "speed,120\nsize,3\nname,outer\nmass,4.5\n";
    const std::vector<DeliveredLine> whole = parsePlain(table);
    const std::string good = Base64Enc::encode(table);
    ASSERT_EQ(parseScrambled(good).size(), 4u);
    for (size_t n = 0; n < good.size(); ++n) {
        // Every cut length is tried, from no text at all to one character short of the whole.
        const auto lines = parseScrambled(good.substr(0, n));
        // Lines whose line feed lies in the groups that survived the cut are all there.
        const size_t intactBytes = n / 4 * 3;
        size_t complete = 0;
        // Counts the line feeds below intactBytes. The first is at byte 9: a cut at 15 leaves
        // three groups, 9 bytes, and no complete line, while a cut at 16 leaves 12 bytes and one.
        for (size_t end = table.find('\n'); end != std::string::npos && end < intactBytes;
             end = table.find('\n', end + 1))
            ++complete;
        ASSERT_GE(lines.size(), complete) << "cut at " << n;
        // One more line may arrive when the text ends between groups. After a cut at 16, the bytes
        // "si" of the second line are left over and look like a last line without a line feed.
        ASSERT_LE(lines.size(), complete + 1) << "cut at " << n;
        for (size_t i = 0; i < complete; ++i) EXPECT_EQ(lines[i].fields, whole[i].fields) << "cut at " << n;
        // A cut inside a group shows; only a cut between groups can end in a shortened line.
        if (lines.size() > complete) {
            EXPECT_EQ(n % 4, 0u) << "cut at " << n;
            // Searching backwards from position 0 can match only at the start, so this asks that
            // the extra line be a prefix of the real one.
            EXPECT_EQ(whole[complete].line.rfind(lines[complete].line, 0), 0u) << "cut at " << n;
        }
    }
}

TEST(CSVParse, DamagedOrUnusualScrambledTablesKeepEveryReadableLine) {
    const std::string table = "speed,120\nsize,3\nname,outer\nmass,4.5\n";
    const std::string good = Base64Enc::encode(table);
    const Fields speed{"speed", "120"}, size{"size", "3"}, mass{"mass", "4.5"};
    // Damage drops the unfinished line but keeps those before it. The first 24 characters hold 18
    // bytes, two lines and the n of "name", and that n isn't delivered. A space after 8 characters
    // leaves only "speed,", so no line arrives. An intact text without a final line feed still
    // delivers its last line, padded or not.
    const struct {
        const char* what;
        std::string text;
        std::vector<Fields> expected;
    } cases[] = {
        {"no final line feed", Base64Enc::encode("speed,120\nsize,3"), {speed, size}},
        {"no final line feed, length a multiple of three",
         Base64Enc::encode("speed,120\nsize,345"),
         {speed, {"size", "345"}}},
        {"a comment of non-ASCII bytes", Base64Enc::encode("# caf\xc3\xa9 \xff\x01\nspeed,120\n"), {speed}},
        {"non-ASCII inside a field",
         Base64Enc::encode("name,caf\xc3\xa9 noir\n"),
         {{"name", "caf\xc3\xa9 noir"}}},
        {"line ends of a carriage return and a line feed",
         Base64Enc::encode("speed,120\r\nsize,3\r\n"),
         {speed, size}},
        {"groups after the padding", good + "ZorP", {speed, size, {"name", "outer"}, mass}},
        {"a byte that stops decoding after two lines",
         good.substr(0, 24) + "!" + good.substr(25),
         {speed, size}},
        {"a space inside", good.substr(0, 8) + " " + good.substr(8), {}},
    };
    for (const auto& c : cases) {
        const auto lines = parseScrambled(c.text);
        ASSERT_EQ(lines.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(fieldsOf(lines, i), c.expected[i]) << c.what;
    }
}

}  // namespace
