// The language the desktop host sets before the game asks: codes, locale names, and which of
// the locale variables decides.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "host/desktop/Locale.h"

namespace host {
namespace {

TEST(Locale, CodesAndLocaleNames) {
    const struct {
        const char* text;
        int code;    // as a --lang code
        int locale;  // as a locale name
    } cases[] = {
        {"en", 0, 0},           {"fr", 1, 1},           {"it", 2, 2},     {"de", 3, 3},        {"es", 4, 4},
        {"jp", 5, 5},           {"cn", 6, 6},           {"zh", 6, 6},     {"ja", 5, 5},        {"DE", 3, 3},
        {"fr_FR.UTF-8", -1, 1}, {"zh_CN.UTF-8", -1, 6}, {"ja_JP", -1, 5}, {"de@euro", -1, 3},  {"C", -1, -1},
        {"POSIX", -1, -1},      {"pt_BR", -1, -1},      {"", -1, -1},     {"english", -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(languageFromCode(c.text), c.code) << c.text;
        EXPECT_EQ(languageFromLocale(c.text), c.locale) << c.text;
    }
}

class LocaleEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            m_saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (size_t i = 0; i < m_saved.size(); ++i) {
            if (m_saved[i])
                setenv(kNames[i], m_saved[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> m_saved;
};

TEST_F(LocaleEnvironment, TheFirstSetVariableDecides) {
    EXPECT_EQ(languageFromEnvironment(), -1);
    setenv("LANG", "it_IT.UTF-8", 1);
    EXPECT_EQ(languageFromEnvironment(), 2);
    setenv("LC_MESSAGES", "es_ES", 1);
    EXPECT_EQ(languageFromEnvironment(), 4);
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(languageFromEnvironment(), 5);
    // A set variable naming none of the seven leaves the language unset; it does not fall through.
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(languageFromEnvironment(), -1);
    // An empty one counts as not set.
    setenv("LC_ALL", "", 1);
    EXPECT_EQ(languageFromEnvironment(), 4);
}

}  // namespace
}  // namespace host
