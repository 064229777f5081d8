// One how-to-play page: the page picture of the player's language on the menu's sea with pulsing
// jellies, a column of nine page tabs along the page, arrows to the neighbouring pages, a skip
// button, and, once the tutorial zone has been played, a drifting button that plays it again.
// Each page is a scene of its own; moving between pages cross-fades to a new one. Does not
// decide what a run plays (the game scene does) nor keep anything across pages but the end
// action, which travels from page to page.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Layer.h"
#include "src/app/UtilButtons.h"
#include "src/scenes/FrontEndBackdrop.h"

namespace platform {
class Scene;
class Sprite;
class Texture;
}  // namespace platform

class HowToScene : public platform::Layer {
public:
    // What skipping the pages leads to.
    enum END_CALLBACK : int {
        END_CALLBACK_NEW_RUN = 0,
        END_CALLBACK_MAIN_MENU = 1,
    };

    static constexpr int kPageCount = 9;
    static constexpr int kJellyCount = 10;
    // Between pages; leaving the pages fades through black for the front end's usual second.
    static constexpr float kPageFadeTime = 0.2f;
    // The sheet this screen loads, without the device suffix.
    static constexpr const char* kSheetBase = "UIPack003";

    using t_mpJellyData = FrontEndBackdrop::t_mpJellyData;

    // A scene holding a new page layer with that end action; null when the page does not exist
    // (only 1 to 9 do) or its layer cannot be built, so a change to it is a logged no-op and the
    // player stays on a screen whose buttons work.
    static platform::Scene* scene(int page, END_CALLBACK end);
    ~HowToScene() override;

    using Layer::init;
    // False, with one logged line, for a page outside 1 to 9.
    virtual bool init(int page);
    void setEndCallback(END_CALLBACK end) { m_endCallback = end; }

    virtual void menuSkipCallback(platform::Ref* sender);
    virtual void menuPrevCallback(platform::Ref* sender);
    virtual void menuNextCallback(platform::Ref* sender);
    // The sender's tag is its page number.
    virtual void menuGotoCallback(platform::Ref* sender);
    void menuTutorialCallback(platform::Ref* sender);

    // The jellies and the wandering button start once the page has faded in.
    void onEnterTransitionDidFinish() override;
    // Children go with cleanup and the page picture leaves the texture cache.
    void onExit() override;
    void updateScene(float dt);

    // "h2play_pg<page>-<code>.png", "-hd.png" on a tablet.
    static std::string pageFileName(int page);

    // --- state, for tests ------------------------------------------------------------------------
    int getPage() const { return m_page; }
    END_CALLBACK getEndCallback() const { return m_endCallback; }
    const Util::t_menuItemData& getPrevItem() const { return m_prevItem; }
    const Util::t_menuItemData& getNextItem() const { return m_nextItem; }
    const Util::t_menuItemData& getSkipItem() const { return m_skipItem; }
    const Util::t_menuItemData& getTabItem(int index) const { return m_tabItems[index]; }
    const Util::t_menuItemData& getTutorialItem() const { return m_tutorialItem; }
    platform::Texture* getPageTexture() const { return m_pageTexture; }
    platform::Sprite* getPageSprite() const { return m_pageSprite; }
    const std::vector<t_mpJellyData>& getJellies() const { return m_jellies; }

protected:
    HowToScene() = default;

private:
    void buildButtons(const platform::Size& win);
    void placeTabs(const platform::Size& win);
    void changePage(int page);

    int m_page = 1;
    Util::t_menuItemData m_prevItem;
    Util::t_menuItemData m_nextItem;
    Util::t_menuItemData m_skipItem;
    Util::t_menuItemData m_tabItems[kPageCount];
    Util::t_menuItemData m_tutorialItem;
    platform::Texture* m_pageTexture = nullptr;  // retained while the layer shows it
    END_CALLBACK m_endCallback = END_CALLBACK_MAIN_MENU;
    std::vector<t_mpJellyData> m_jellies;
    platform::Sprite* m_pageSprite = nullptr;  // child of the layer, for the tabs and tests
};
