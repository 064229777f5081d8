// The language id the host sets before the game first asks: from a language code or from the
// POSIX locale variables. Does not set anything itself (the host calls DeviceUtil).
#pragma once

#include <string>

namespace host {

// "en" 0, "fr" 1, "it" 2, "de" 3, "es" 4, "jp" 5, "cn" 6; the ISO codes "zh" and "ja" name cn
// and jp. Case is ignored; -1 for anything else.
int languageFromCode(const std::string& code);

// The language of a locale name ("fr_FR.UTF-8", "zh_CN", "ja", "de@euro"), -1 when it names none
// of the seven ("C", "POSIX", "pt_BR", empty).
int languageFromLocale(const std::string& locale);

// The locale in effect for messages: the first non-empty of LC_ALL, LC_MESSAGES and LANG,
// mapped as above.
int languageFromEnvironment();

}  // namespace host
