/*
 * Builds the property list as one string, without touching the disk. Frames come first, in the
 * order given, and the metadata about the whole picture follows. Frame names and the picture name
 * pass through escaping, while keys and numbers are written as they are.
 */
#include "tools/assetgen/FrameList.h"

namespace assetgen {

namespace {

// Works in a single pass over the input, so the & of an entity just added is not escaped again.
// Quotes stay as they are, because the results are used only as element text, not in attributes.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The key is not escaped, so pass only plain literals.
void integer(std::string& out, const char* key, int value) {
    out += "\t\t\t<key>";
    out += key;
    out += "</key><integer>" + std::to_string(value) + "</integer>\n";
}

}  // namespace

// Frame names should be unique, since each becomes a key of the same dict.
std::string frameListText(const std::string& pictureFile, int width, int height,
                          const std::vector<t_frameEntry>& frames) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    for (const auto& f : frames) {
        out += "\t\t<key>" + escaped(f.name) + "</key>\n\t\t<dict>\n";
        integer(out, "x", f.x);
        integer(out, "y", f.y);
        integer(out, "w", f.w);
        integer(out, "h", f.h);
        integer(out, "offsetX", 0);
        integer(out, "offsetY", 0);
        // Source size equals frame size because nothing is trimmed.
        integer(out, "sourceW", f.w);
        integer(out, "sourceH", f.h);
        out += "\t\t\t<key>rotated</key><false/>\n\t\t</dict>\n";
    }
    out += "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n";
    out += "\t\t<key>texture</key><string>" + escaped(pictureFile) + "</string>\n";
    out += "\t\t<key>width</key><integer>" + std::to_string(width) + "</integer>\n";
    out += "\t\t<key>height</key><integer>" + std::to_string(height) + "</integer>\n";
    out += "\t</dict>\n</dict>\n</plist>\n";
    return out;
}

}  // namespace assetgen
