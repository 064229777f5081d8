// The statistics page: the current game mode's records, read once from the profile as ready-made
// texts, drawn in digit labels over the page picture with captions in the player's language, on
// the menu's tiled sea with pulsing jellies, and a drifting home button.
// Does not compute or format any record (the profile does); the page does not refresh.
#pragma once

#include <box2d/b2_math.h>

#include <array>
#include <vector>

#include "platform/core/Layer.h"
#include "src/app/UtilButtons.h"
#include "src/scenes/FrontEndBackdrop.h"

namespace platform {
class Scene;
class Sprite;
class SpriteSheet;
}  // namespace platform

class SimpleLabel;

class StatisticScene : public platform::Layer {
public:
    static constexpr int kJellyCount = 10;
    static constexpr int kValueCount = 11;
    // Labels up to this one are centred on their slot; later ones start there.
    static constexpr int kLastCentredLabel = 4;
    // The sheet this page loads and drops again, without the device suffix.
    static constexpr const char* kSheetBase = "UIPack002";

    // Where each value sits on the 480 x 320 design page (page picture turned upright), in the
    // order of the profile's statistics texts: four star counts, bonus planets, then best score,
    // babies, rescue rating, playing time, monsters, farthest zone.
    inline static const std::array<b2Vec2, kValueCount> kSlots = {{{80, 46},
                                                                   {80, 104},
                                                                   {80, 160},
                                                                   {80, 219},
                                                                   {80, 275},
                                                                   {185, 74},
                                                                   {237, 74},
                                                                   {288, 74},
                                                                   {338, 74},
                                                                   {389, 74},
                                                                   {441, 74}}};

    // The home button's place on the design page, where the page picture draws its socket.
    inline static const b2Vec2 kHomeSlot{420, 270};

    using t_mpJellyData = FrontEndBackdrop::t_mpJellyData;

    // A scene holding a new statistics layer.
    static platform::Scene* scene();
    // Null when the layer could not be built.
    static StatisticScene* node();
    ~StatisticScene() override;

    bool init() override;
    virtual void menuReturnToMainCallback(platform::Ref* sender);
    // Children go with cleanup and the page's sheet picture leaves the texture cache.
    void onExit() override;
    void updateScene(float dt);

    // A design point of the page on a window of this size: scaled on a tablet, centred.
    static platform::Vec2 pagePoint(const b2Vec2& design, const platform::Size& win);

    // --- state, for tests ------------------------------------------------------------------------
    const Util::t_menuItemData& getHomeItem() const { return m_homeItem; }
    SimpleLabel* getLabel(int index) const { return m_labels[index]; }
    const std::vector<t_mpJellyData>& getJellies() const { return m_jellies; }

protected:
    StatisticScene() = default;

private:
    void buildBackground(platform::SpriteSheet* sheet, platform::SpriteSheet* addSheet);
    void buildValues();
    void buildCaptions(platform::SpriteSheet* sheet);

    Util::t_menuItemData m_homeItem;
    std::array<SimpleLabel*, kValueCount> m_labels{};
    std::vector<t_mpJellyData> m_jellies;
};
