// The cell rule the letter labels share: cell 0 shows the last character, so numbers stay
// right-aligned, and cells past the text show the pad character or stay empty.
// Does not place or draw anything.
#pragma once

#include <optional>
#include <string>

// The character of a cell, or none when the cell stays empty.
inline std::optional<char> cellCharacter(const std::string& text, int cell, std::optional<char> padChar) {
    const int length = static_cast<int>(text.size());
    if (cell >= 0 && cell < length) return text[static_cast<size_t>(length - 1 - cell)];
    return padChar;
}
