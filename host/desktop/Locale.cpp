/*
 * Finds a language id as the code's position in a fixed table, after lowering its case; locale
 * names are first cut down to their language part.
 */
#include "host/desktop/Locale.h"

#include <cctype>
#include <cstdlib>

namespace host {

int languageFromCode(const std::string& code) {
    std::string lower;
    for (char c : code) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const char* const kCodes[] = {"en", "fr", "it", "de", "es", "jp", "cn"};
    for (int id = 0; id < 7; ++id)
        if (lower == kCodes[id]) return id;
    if (lower == "zh") return 6;
    if (lower == "ja") return 5;
    return -1;
}

int languageFromLocale(const std::string& locale) {
    // language[_territory][.codeset][@modifier]
    size_t end = locale.find_first_of("_.@");
    return languageFromCode(locale.substr(0, end));
}

int languageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first non-empty variable decides even when it maps to nothing: LC_ALL=C gives -1
        // although LANG may say fr_FR.
        if (value && *value) return languageFromLocale(value);
    }
    return -1;
}

}  // namespace host
