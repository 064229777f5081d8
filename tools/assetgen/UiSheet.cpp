#include "tools/assetgen/UiSheet.h"

#include <algorithm>
#include <set>

#include "tools/assetgen/Context.h"
#include "tools/assetgen/UiFrameNames.h"
#include "tools/assetgen/UiLabels.h"

namespace assetgen::ui {

UiSheet::UiSheet(std::string base, t_sheetOptions options)
    : m_base(base), m_builder(std::move(base), options) {}

void UiSheet::add(const std::string& name, int width, int height, DrawFn draw) {
    m_names.push_back(name);
    m_builder.add(name, width, height, std::move(draw));
}

bool UiSheet::write(Context& ctx) {
    const std::vector<std::string> expected = sheetFrames(m_base);
    const std::set<std::string> want(expected.begin(), expected.end());
    std::set<std::string> have;
    bool ok = !expected.empty();
    if (!ok) ctx.fail("%s is not a UI sheet", m_base.c_str());
    for (const std::string& name : m_names) {
        if (!have.insert(name).second) {
            ctx.fail("%s: %s drawn twice", m_base.c_str(), name.c_str());
            ok = false;
        } else if (!want.count(name)) {
            ctx.fail("%s: %s does not belong on this sheet", m_base.c_str(), name.c_str());
            ok = false;
        }
    }
    for (const std::string& name : expected)
        if (!have.count(name)) {
            ctx.fail("%s: %s is not drawn", m_base.c_str(), name.c_str());
            ok = false;
        }
    return ok && m_builder.write(ctx);
}

void addButtonWords(UiSheet& sheet, std::initializer_list<t_buttonWord> words) {
    t_captionStyle style = captionStyle(CAPTION_STYLE::LABEL);
    style.size = 13;
    style.minSize = 7;
    style.glowRadius = 0.12;  // a tight halo keeps small Chinese strokes apart at phone size
    // The Chinese word over the English one, so the caption is no wider than a button's reach
    // to the screen's edge: buttons sit as close as 40 points to it.
    for (const auto& w : words)
        sheet.add(w.frame, kButtonWordWidth, kButtonWordHeight,
                  bilingualDraw(w.text, style, BILINGUAL::STACKED, 1, kButtonWordHeight / 2 - 2));
}

void addCodedFrames(UiSheet& sheet, CODED_SHEET which) {
    for (const t_codedCaption& c : codedCaptions(which))
        sheet.add(c.name, c.width, c.height, captionDraw(translate(c.text, c.language), c.style));
}

}  // namespace assetgen::ui
