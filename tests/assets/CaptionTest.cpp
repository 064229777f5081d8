// The caption painter and the translations it draws: every word in every language has glyphs
// in the font fontconfig gives us, Chinese renders as real characters (not boxes), text wraps
// where each script allows and fits its frame, and the -hd twin is the same caption twice as big.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/Caption.h"
#include "tools/assetgen/CaptionFrames.h"
#include "tools/assetgen/Text.h"
#include "tools/assetgen/Translations.h"

using namespace assetgen;

namespace {

struct t_ink {
    long count = 0;  // pixels with visible alpha
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

t_ink inkOf(const platform::Image& image, int threshold = 64) {
    t_ink ink;
    const auto& px = image.getData();
    for (unsigned y = 0; y < image.getHeight(); ++y)
        for (unsigned x = 0; x < image.getWidth(); ++x)
            if (px[(y * image.getWidth() + x) * 4 + 3] >= threshold) {
                ++ink.count;
                ink.left = std::min(ink.left, int(x));
                ink.right = std::max(ink.right, int(x));
                ink.top = std::min(ink.top, int(y));
                ink.bottom = std::max(ink.bottom, int(y));
            }
    return ink;
}

platform::Image render(const std::string& text, const t_captionStyle& style, double w, double h,
                       double scale = 1) {
    Canvas canvas(w, h, scale);
    paintCaption(canvas.cr(), text, style, 0, 0, w, h);
    return canvas.toImage();
}

// Share of pixels whose alpha differs by more than a little.
double difference(const platform::Image& a, const platform::Image& b) {
    long differ = 0;
    const auto &pa = a.getData(), &pb = b.getData();
    for (size_t i = 3; i < pa.size(); i += 4)
        if (std::abs(int(pa[i]) - int(pb[i])) > 40) ++differ;
    return double(differ) / double(pa.size() / 4);
}

class Scratch {
public:
    Scratch()
        : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4)), m_cr(cairo_create(m_surface)) {}
    ~Scratch() {
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_surface);
    }
    cairo_t* cr() const { return m_cr; }

private:
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

}  // namespace

TEST(Translations, EveryTextHasGlyphsInEveryLanguageAndBothWeights) {
    for (int id = 0; id < int(TEXT::COUNT); ++id)
        for (int lang = 0; lang < kLanguageCount; ++lang) {
            const char* words = translate(TEXT(id), lang);
            ASSERT_NE(words, nullptr);
            EXPECT_GT(std::string(words).size(), 0u) << textKey(TEXT(id)) << " " << kLanguageCodes[lang];
            for (bool bold : {false, true})
                EXPECT_EQ(missingCaptionGlyphs(words, bold), 0)
                    << textKey(TEXT(id)) << " (" << kLanguageCodes[lang] << "): " << words;
        }
}

TEST(Translations, ChineseAndJapaneseAreWrittenInTheirOwnScript) {
    // The default language is Chinese: an English word in a cn picture would be a bug.
    for (int id = 0; id < int(TEXT::COUNT); ++id)
        for (const char* code : {"cn", "jp"}) {
            const char* words = translate(TEXT(id), code);
            EXPECT_TRUE(needsCjkFont(words)) << textKey(TEXT(id)) << " (" << code << "): " << words;
            EXPECT_STRNE(words, translate(TEXT(id), "en")) << textKey(TEXT(id)) << " (" << code << ")";
        }
}

TEST(Translations, CodesFollowTheGameLanguageIdsAndUnknownOnesFallBackToEnglish) {
    const char* expected[] = {"en", "fr", "it", "de", "es", "jp", "cn"};
    for (int i = 0; i < kLanguageCount; ++i) {
        EXPECT_STREQ(kLanguageCodes[i], expected[i]);
        EXPECT_EQ(languageIndex(expected[i]), i);
    }
    EXPECT_EQ(languageIndex("zh"), -1);
    EXPECT_STREQ(translate(TEXT::WELL_DONE, "xx"), translate(TEXT::WELL_DONE, 0));
    EXPECT_STREQ(translate(TEXT::WELL_DONE, 99), translate(TEXT::WELL_DONE, 0));
    EXPECT_STREQ(translate(TEXT::WELL_DONE, "cn"), "干得好！");
}

TEST(CaptionGlyphs, ChineseCaptionHasInkAndIsNotTofu) {
    const std::string chinese = translate(TEXT::STAT_BEST_RESULT, "cn");  // 最佳成绩
    const t_captionStyle style = captionStyle(CAPTION_STYLE::HEADING);
    const platform::Image real = render(chinese, style, 200, 40);
    EXPECT_GT(inkOf(real).count, 300);

    // Replacement characters, and the same text forced into the Latin family (which has no Han
    // glyphs, so it would draw boxes), must both look different from the real rendering.
    std::string replacement;
    for (int i = 0; i < 4; ++i) replacement += "\xEF\xBF\xBD";
    EXPECT_GT(difference(real, render(replacement, style, 200, 40)), 0.05);
    t_captionStyle latin = style;
    latin.family = kLatinFamily;
    EXPECT_GT(difference(real, render(chinese, latin, 200, 40)), 0.05);

    Scratch s;
    EXPECT_EQ(std::string(familyFor(chinese, {})), kCjkFamily);
    EXPECT_EQ(missingGlyphs(s.cr(), chinese, {.size = 16, .bold = true}), 0);
    EXPECT_GT(missingGlyphs(s.cr(), chinese, {.size = 16, .bold = true, .family = kLatinFamily}), 0)
        << "the check would not notice boxes";
}

TEST(CaptionGlyphs, EachChineseCharacterDrawsItsOwnShape) {
    // Boxes all look alike; real glyphs do not.
    const t_captionStyle style = captionStyle(CAPTION_STYLE::LABEL);
    const platform::Image a = render("蛋", style, 40, 40), b = render("星", style, 40, 40);
    EXPECT_GT(inkOf(a).count, 50);
    EXPECT_GT(difference(a, b), 0.03);
}

struct t_wrapCase {
    const char* name;
    const char* text;
    double width;
    std::vector<std::string> lines;
};

class CaptionWrap : public ::testing::TestWithParam<t_wrapCase> {};

TEST_P(CaptionWrap, BreaksWhereTheScriptAllows) {
    const t_wrapCase& c = GetParam();
    EXPECT_EQ(wrapCaption(c.text, {.size = 16, .bold = false}, c.width, true), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaptionWrap,
    ::testing::Values(
        t_wrapCase{"explicit_newline", "Hurry!\nGrab the key!", 1000, {"Hurry!", "Grab the key!"}},
        t_wrapCase{"latin_at_spaces", "Break ten eggs", 90, {"Break ten", "eggs"}},
        t_wrapCase{"long_word_keeps_its_line", "Programmierung", 20, {"Programmierung"}},
        t_wrapCase{"cjk_between_characters", "打破十个蛋", 40, {"打破", "十个", "蛋"}},
        // Two characters fit a line, so "蛋" and the full stop would be cut apart: the stop
        // stays with its character instead of starting a line.
        t_wrapCase{"cjk_no_line_starts_with_a_stop", "打破蛋。", 34, {"打破", "蛋。"}},
        t_wrapCase{"mixed_digits_stay_whole", "打破10个蛋", 1000, {"打破10个蛋"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CaptionLayout, EveryCodedCaptionFitsItsFrameInEveryLanguage) {
    for (CODED_SHEET sheet : {CODED_SHEET::HUD, CODED_SHEET::STATISTICS, CODED_SHEET::TUTORIAL_FINISHED}) {
        const auto captions = codedCaptions(sheet);
        EXPECT_EQ(captions.size() % kLanguageCount, 0u);
        for (const t_codedCaption& c : captions) {
            const t_captionLayout l =
                layoutCaption(translate(c.text, c.language), c.style, c.width, c.height);
            EXPECT_TRUE(l.fits) << c.name;
            // Shrunk, but still readable on a phone.
            EXPECT_GE(l.size, 8.0) << c.name;
        }
    }
}

TEST(CaptionLayout, CodedCaptionNamesCarryEveryCode) {
    const auto stats = codedCaptions(CODED_SHEET::STATISTICS);
    ASSERT_EQ(stats.size(), 49u);
    int cn = 0;
    for (const auto& c : stats) cn += c.name.find("-cn.png") != std::string::npos;
    EXPECT_EQ(cn, 7);
    EXPECT_EQ(codedCaptions(CODED_SHEET::HUD).front().name, "ui_mob_destroy-en.png");
    EXPECT_EQ(codedCaptions(CODED_SHEET::TUTORIAL_FINISHED).back().name, "congratulation-cn.png");
}

TEST(CaptionLayout, TextShrinksToFitAndAlignsAsAsked) {
    t_captionStyle style = captionStyle(CAPTION_STYLE::LABEL);
    style.wrap = false;
    const t_captionLayout wide = layoutCaption("Longest playing time", style, 400, 40);
    const t_captionLayout narrow = layoutCaption("Longest playing time", style, 100, 40);
    EXPECT_TRUE(wide.fits);
    EXPECT_TRUE(narrow.fits);
    EXPECT_DOUBLE_EQ(wide.size, style.size);
    EXPECT_LT(narrow.size, style.size);

    style.align = ALIGN::LEFT;
    const t_ink left = inkOf(render("Zone", style, 200, 30));
    style.align = ALIGN::RIGHT;
    const t_ink right = inkOf(render("Zone", style, 200, 30));
    EXPECT_LT(left.left, 20);
    EXPECT_GT(right.right, 180);
}

TEST(CaptionLayout, HdTwinIsTheSameCaptionAtTwiceTheSize) {
    const std::string text = translate(TEXT::HOWTO_EGGS_BODY, "de");
    const t_captionStyle style = captionStyle(CAPTION_STYLE::BODY);
    const t_ink sd = inkOf(render(text, style, 200, 120, 1));
    const t_ink hd = inkOf(render(text, style, 200, 120, 2));
    ASSERT_GT(sd.count, 0);
    EXPECT_NEAR(hd.left, 2 * sd.left, 3);
    EXPECT_NEAR(hd.right, 2 * sd.right, 3);
    EXPECT_NEAR(hd.top, 2 * sd.top, 3);
    EXPECT_NEAR(hd.bottom, 2 * sd.bottom, 3);
}

TEST(CaptionLayout, HaloStaysInsideTheFrame) {
    // Ink touching the border would be cut off by the sheet's neighbours' padding.
    const platform::Image img = render("Félicitations !", captionStyle(CAPTION_STYLE::TITLE), 160, 40);
    const t_ink any = inkOf(img, 8);
    EXPECT_GT(any.left, 0);
    EXPECT_GT(any.top, 0);
    EXPECT_LT(any.right, int(img.getWidth()) - 1);
    EXPECT_LT(any.bottom, int(img.getHeight()) - 1);
}
