#include <gtest/gtest.h>

#include <string>

#include "src/data/Base64Enc.h"
#include "src/data/ScrambleKey.h"

namespace {

// Bytes of every value, zero and above 127 included, in an order that is not periodic in 3.
std::string patternBytes(size_t length) {
    std::string bytes(length, '\0');
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>((i * 151 + i / 7) & 0xff);
    return bytes;
}

TEST(Base64Enc, RoundTripsEveryLength) {
    for (size_t length = 0; length <= 400; ++length) {
        const std::string bytes = patternBytes(length);
        const std::string text = Base64Enc::encode(bytes);
        ASSERT_EQ(text.size(), (length + 2) / 3 * 4) << "length " << length;
        ASSERT_EQ(Base64Enc::decode(text), bytes) << "length " << length;
    }
}

TEST(Base64Enc, KnownAnswers) {
    // Worked out by hand from standard Base64 and the shift of each text position.
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"", ""},
        {"x", "eA=="},
        {"ab", "YWI="},
        {"abc", "ZorP"},
        {"Man", "Uona"},
        {std::string(3, '\0'), "BSis"},
        {"Hello, World", "TY3YJvY3PeEdJKHn"},
        {"a,1\nb,2\n", "ZkSdwPk3Mgo="},
        {"\xff\xfe\xfd", "ARdp"},
        {std::string("\xff\xfe\xfd\x00", 4), "ARdpAA=="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Enc::encode(c.bytes), c.text);
        EXPECT_EQ(Base64Enc::decode(c.text), c.bytes) << c.text;
    }
}

TEST(Base64Enc, ShiftStaysWithinAmplitudeAndStartsAtZero) {
    EXPECT_EQ(Base64Enc::sinslip(0), 0u);
    const uint32_t expected[] = {0, 18, 34, 44, 46, 41, 28, 11, 7, 25, 39, 46, 45, 36, 22, 3};
    for (int32_t p = 0; p < 16; ++p) EXPECT_EQ(Base64Enc::sinslip(p), expected[p]) << p;
    for (int32_t p = -1000; p < 100000; ++p) ASSERT_LE(Base64Enc::sinslip(p), Base64Enc::kSlipAmplitude) << p;
}

TEST(Base64Enc, FirstCharacterOfAFullGroupIsRotatedByOne) {
    // "AAAA" is the standard text of three zero bytes; position 0's shift is 1.
    EXPECT_EQ(Base64Enc::encode(std::string(3, '\0'))[0], 'B');
    // A leading value of 63 ('/') wraps around to 'A'.
    EXPECT_EQ(Base64Enc::encode(std::string("\xfc\x00\x00", 3))[0], 'A');
}

TEST(Base64Enc, TextStopsAtTheFirstByteOutsideTheAlphabet) {
    const std::string bytes = patternBytes(40);
    const std::string text = Base64Enc::encode(bytes);
    for (const std::string tail : {"\n", "\r\n", " trailing", "\x01\x02", "=AAAA", "\xc3\xa9"}) {
        EXPECT_EQ(Base64Enc::decode(text + tail), bytes) << "tail of " << tail.size();
    }
    // Nothing after an early stop is decoded, even valid groups.
    EXPECT_EQ(Base64Enc::decode("ZorP\nZorP"), "abc");
    EXPECT_EQ(Base64Enc::decode("\nZorP"), "");
}

TEST(Base64Enc, IncompleteTailsDecodeUnrotatedAsFarAsTheyGo) {
    const struct {
        std::string text;
        std::string bytes;
    } cases[] = {
        {"ZorPeA", "abcx"},    // two characters: one byte
        {"ZorPYWI", "abcab"},  // three characters: two bytes
        {"ZorPY", "abc"},      // one character: nothing
        {"e", ""},
        {"", ""},
        {"====", ""},
        {"!!!!", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Base64Enc::decode(c.text), c.bytes) << c.text;
}

TEST(Base64Enc, StandardBase64OfFullGroupsDoesNotDecodeBack) {
    // "abcdef" in standard Base64: every full group gets un-rotated on the way back.
    EXPECT_NE(Base64Enc::decode("YWJjZGVm"), "abcdef");
    EXPECT_EQ(Base64Enc::decode("YWJjZGVm").size(), 6u);
}

TEST(Base64Enc, GarbledTextNeverFails) {
    std::string text;
    for (int i = 0; i < 4096; ++i) {
        text.push_back(static_cast<char>((i * 37 + 11) & 0xff));
        const std::string decoded = Base64Enc::decode(text);
        ASSERT_LE(decoded.size(), text.size());
    }
}

}  // namespace
