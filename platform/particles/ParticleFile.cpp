/*
 * Converts particle records to and from XML property lists, with one key table driving both
 * directions, so a row added there is read and written alike. Reading goes from fromPlist, which
 * parses the text and finds the dict, to readDict, which fills a scratch record pair by pair and
 * ends with checkRanges; the caller's record changes only after all of that passed. Writing walks
 * the table in order and prints each key, defaults included. The parsed document must outlive
 * readDict, because names and values are views into it until they are converted or copied.
 */
#include "platform/particles/ParticleFile.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>
#include <set>

#include "platform/core/Log.h"

namespace platform {

namespace {

// Fixes both the XML element a key uses and the C++ type behind its void pointer: REAL is float,
// INTEGER int, GL_ENUM unsigned, MODE PARTICLE_MODE, STRING std::string. The casts in readDict and
// toPlist rely on it, so a row whose kind does not match its field would be accessed through the
// wrong type.
enum class KIND { REAL, INTEGER, GL_ENUM, MODE, STRING };

// One key of the file and the field it fills. Function pointers from captureless lambdas keep
// the table constant and free of allocation.
struct t_key {
    const char* name;
    KIND kind;
    // Null only for formatVersion, which has no place in the record: the reader compares it with
    // kFormatVersion and the writer prints that constant.
    void* (*field)(t_particleFile&);
};

#define MV_FIELD(expr) [](t_particleFile& f) -> void* { return &(f.expr); }
#define MV_REAL(name, expr)                       \
    t_key {                                       \
        name, KIND::REAL, MV_FIELD(settings.expr) \
    }
// Expands to four rows by joining string literals: the prefix "startColor" gives startColorRed,
// startColorGreen, startColorBlue and startColorAlpha, in that order.
#define MV_COLOR(prefix, expr)                                                                      \
    MV_REAL(prefix "Red", expr.r), MV_REAL(prefix "Green", expr.g), MV_REAL(prefix "Blue", expr.b), \
        MV_REAL(prefix "Alpha", expr.a)

// The writer emits them in this order; docs/particles.md describes each.
const t_key kKeys[] = {
    {"formatVersion", KIND::INTEGER, nullptr},
    {"totalParticles", KIND::INTEGER, MV_FIELD(settings.totalParticles)},
    {"blendSource", KIND::GL_ENUM, MV_FIELD(settings.blend.src)},
    {"blendDestination", KIND::GL_ENUM, MV_FIELD(settings.blend.dst)},
    {"emitterMode", KIND::MODE, MV_FIELD(settings.mode)},
    MV_REAL("duration", duration),
    MV_REAL("emissionRate", emissionRate),
    MV_REAL("sourcePositionX", sourcePosition.x),
    MV_REAL("sourcePositionY", sourcePosition.y),
    MV_REAL("positionVarianceX", positionVariance.x),
    MV_REAL("positionVarianceY", positionVariance.y),
    MV_REAL("angle", angle),
    MV_REAL("angleVariance", angleVariance),
    MV_REAL("life", life),
    MV_REAL("lifeVariance", lifeVariance),
    MV_REAL("startSize", startSize),
    MV_REAL("startSizeVariance", startSizeVariance),
    MV_REAL("endSize", endSize),
    MV_REAL("endSizeVariance", endSizeVariance),
    MV_REAL("startSpin", startSpin),
    MV_REAL("startSpinVariance", startSpinVariance),
    MV_REAL("endSpin", endSpin),
    MV_REAL("endSpinVariance", endSpinVariance),
    MV_COLOR("startColor", startColor),
    MV_COLOR("startColorVariance", startColorVariance),
    MV_COLOR("endColor", endColor),
    MV_COLOR("endColorVariance", endColorVariance),
    MV_REAL("gravityX", gravity.x),
    MV_REAL("gravityY", gravity.y),
    MV_REAL("speed", speed),
    MV_REAL("speedVariance", speedVariance),
    MV_REAL("radialAcceleration", radialAcceleration),
    MV_REAL("radialAccelerationVariance", radialAccelerationVariance),
    MV_REAL("tangentialAcceleration", tangentialAcceleration),
    MV_REAL("tangentialAccelerationVariance", tangentialAccelerationVariance),
    MV_REAL("startRadius", startRadius),
    MV_REAL("startRadiusVariance", startRadiusVariance),
    MV_REAL("endRadius", endRadius),
    MV_REAL("endRadiusVariance", endRadiusVariance),
    MV_REAL("rotatePerSecond", rotatePerSecond),
    MV_REAL("rotatePerSecondVariance", rotatePerSecondVariance),
    {"texture", KIND::STRING, MV_FIELD(texture)},
};

#undef MV_COLOR
#undef MV_REAL
#undef MV_FIELD

// Matches the exact spelling, case included. The answer points into the constant table, so it
// stays valid for the whole run.
const t_key* findKey(std::string_view name) {
    for (const t_key& k : kKeys)
        if (name == k.name) return &k;
    return nullptr;
}

// These words must stay the ones readDict compares with, or written files would no longer read
// back.
const char* modeName(PARTICLE_MODE mode) {
    return mode == PARTICLE_MODE::RADIAL ? "radial" : "gravity";
}

// GL blend factors: ZERO, ONE and SRC_COLOR .. SRC_ALPHA_SATURATE.
bool isBlendFactor(long long v) {
    // Files hold decimal numbers, so the upper range reads there as 768 to 776: 770 passes, 777
    // does not.
    return v == 0 || v == 1 || (v >= 0x300 && v <= 0x308);
}

// Answers a view into the same characters, without a copy, and an empty one when there is nothing
// but white space. For " 1.5" plus a newline, b is 1 and e is 3, which leaves the three characters
// "1.5".
std::string_view trimmed(std::string_view s) {
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

// from_chars ignores the locale, so the decimal sign is a dot everywhere. It stops at the first
// character that does not fit, hence the test of `end`: "1.5x" is refused. It also accepts "inf"
// and "nan", which isfinite turns away. `out` changes only on success.
bool parseFloat(std::string_view text, float& out) {
    text = trimmed(text);
    if (text.empty()) return false;
    float v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Decimal only, and the whole text must be used: "12.0" stops at the dot and is refused. A number
// too large for long long comes back as an error code instead of wrapping.
bool parseInteger(std::string_view text, long long& out) {
    text = trimmed(text);
    if (text.empty()) return false;
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = v;
    return true;
}

// A value element holds text only.
bool isLeaf(pugi::xml_node value) {
    for (pugi::xml_node c : value.children())
        if (c.type() != pugi::node_pcdata && c.type() != pugi::node_cdata) return false;
    return true;
}

std::string formatFloat(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// Answers an empty string when the record can drive a system, else what is wrong.
std::string checkRanges(const t_particleSettings& s) {
    using S = t_particleSettings;
    if (s.totalParticles < 1 || s.totalParticles > ParticleFile::kMaxTotalParticles)
        return "totalParticles out of range";
    // The special value is compared exactly: -1 means endless and passes, -0.5 is refused. The
    // emission rate, end size and end radius below follow the same pattern.
    if (s.duration < 0 && s.duration != S::kDurationInfinite) return "duration is negative";
    if (s.emissionRate < 0 && s.emissionRate != S::kEmissionRateAuto) return "emissionRate is negative";
    if (s.life < 0) return "life is negative";
    if (s.startSize < 0) return "startSize is negative";
    if (s.endSize < 0 && s.endSize != S::kEndSizeEqualToStartSize) return "endSize is negative";
    if (s.startRadius < 0) return "startRadius is negative";
    if (s.endRadius < 0 && s.endRadius != S::kEndRadiusEqualToStartRadius) return "endRadius is negative";
    return {};
}

// Fills `out` from the dict; answers what is wrong, or an empty string.
std::string readDict(pugi::xml_node dict, t_particleFile& out) {
    // Holds the table's own name strings, not views of the document, and serves to refuse a second
    // value for the same key.
    std::set<std::string_view> seen;
    pugi::xml_node node = dict.first_child();
    while (node) {
        if (node.type() == pugi::node_comment) {
            node = node.next_sibling();
            continue;
        }
        // White space between elements never gets here, since pugixml drops it under
        // parse_default; other stray text does and is refused.
        if (node.type() != pugi::node_element || std::strcmp(node.name(), "key") != 0)
            return "expected a key";
        std::string_view name = node.child_value();
        const t_key* key = findKey(name);
        if (!key) return "unknown key '" + std::string(name) + "'";
        if (!seen.insert(key->name).second) return "repeated key '" + std::string(name) + "'";

        pugi::xml_node value = node.next_sibling();
        while (value && value.type() == pugi::node_comment) value = value.next_sibling();
        // A key at the end of the dict has no next sibling, which gives a null node and lands here
        // too.
        if (!value || value.type() != pugi::node_element || !isLeaf(value))
            return "key '" + std::string(name) + "' has no value";
        std::string_view type = value.name();
        std::string_view text = value.child_value();
        const std::string bad = "bad value for '" + std::string(name) + "'";

        // Each case checks the element's name before its text, then writes through the pointer
        // type that belongs to the kind.
        switch (key->kind) {
            case KIND::REAL: {
                float v = 0;
                // Whole numbers may be written as integer elements, so an angle of 90 needs no
                // decimal point; the reverse, a real where an integer is due, is refused.
                if ((type != "real" && type != "integer") || !parseFloat(text, v)) return bad;
                *static_cast<float*>(key->field(out)) = v;
                break;
            }
            case KIND::INTEGER: {
                long long v = 0;
                if (type != "integer" || !parseInteger(text, v)) return bad;
                if (!key->field) {
                    if (v != ParticleFile::kFormatVersion) return "unsupported formatVersion";
                } else {
                    // Compared while still a long long: narrowed first, 4294967297 would turn into
                    // 1 and pass. Zero gets through here and is refused by checkRanges.
                    if (v < 0 || v > ParticleFile::kMaxTotalParticles) return bad;
                    *static_cast<int*>(key->field(out)) = int(v);
                }
                break;
            }
            case KIND::GL_ENUM: {
                long long v = 0;
                if (type != "integer" || !parseInteger(text, v) || !isBlendFactor(v)) return bad;
                *static_cast<unsigned*>(key->field(out)) = unsigned(v);
                break;
            }
            case KIND::MODE: {
                if (type != "string") return bad;
                PARTICLE_MODE mode;
                // Compared untrimmed, unlike the numbers, so a blank around the word makes it a
                // bad value.
                if (text == "gravity")
                    mode = PARTICLE_MODE::GRAVITY;
                else if (text == "radial")
                    mode = PARTICLE_MODE::RADIAL;
                else
                    return bad;
                *static_cast<PARTICLE_MODE*>(key->field(out)) = mode;
                break;
            }
            case KIND::STRING:
                // The text is copied as it stands, because the view dies with the document. An
                // empty element is accepted and means no picture.
                if (type != "string") return bad;
                *static_cast<std::string*>(key->field(out)) = std::string(text);
                break;
        }
        node = value.next_sibling();
    }
    // Ranges are checked once at the end, when the record also holds the defaults of the keys left
    // out, so the order of keys in the file has no influence.
    return checkRanges(out.settings);
}

// pugixml hands over its output in pieces, so each call appends.
struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

std::string ParticleFile::toPlist(const t_particleFile& file) {
    t_particleFile copy = file;  // the key table hands out mutable fields
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    doc.append_child(pugi::node_doctype)
        .set_value(
            "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    pugi::xml_node dict = plist.append_child("dict");

    for (const t_key& key : kKeys) {
        dict.append_child("key").text() = key.name;
        switch (key.kind) {
            case KIND::REAL:
                // Formatted here and passed as text, so that pugixml's own number formatting has
                // no say in the bytes.
                dict.append_child("real").text() = formatFloat(*static_cast<float*>(key.field(copy))).c_str();
                break;
            case KIND::INTEGER: {
                long long v = key.field ? *static_cast<int*>(key.field(copy)) : kFormatVersion;
                dict.append_child("integer").text() = v;
                break;
            }
            case KIND::GL_ENUM:
                dict.append_child("integer").text() = *static_cast<unsigned*>(key.field(copy));
                break;
            case KIND::MODE:
                dict.append_child("string").text() = modeName(*static_cast<PARTICLE_MODE*>(key.field(copy)));
                break;
            case KIND::STRING:
                dict.append_child("string").text() = static_cast<std::string*>(key.field(copy))->c_str();
                break;
        }
    }

    StringWriter writer;
    doc.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
    return writer.text;
}

bool ParticleFile::fromPlist(std::string_view text, t_particleFile& out, std::string_view source) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    std::string error;
    // Starts out with the default values, which is how keys missing from the file keep them.
    t_particleFile read;
    if (!parsed) {
        error = std::string("not XML (") + parsed.description() + ")";
    } else {
        // A null node answers an empty name, so the comparisons below need no separate test of the
        // root.
        pugi::xml_node plist = doc.document_element();
        pugi::xml_node dict = plist.first_child();
        while (dict && dict.type() == pugi::node_comment) dict = dict.next_sibling();
        if (std::strcmp(plist.name(), "plist") != 0 || !dict || std::strcmp(dict.name(), "dict") != 0)
            error = "not a property list of one dict";
        else
            error = readDict(dict, read);
    }
    if (!error.empty()) {
        // The view need not end in a zero byte, so its length is passed along with the pointer.
        logLine("particles: %.*s refused: %s\n", int(source.size()), source.data(), error.c_str());
        return false;
    }
    out = std::move(read);
    return true;
}

}  // namespace platform
