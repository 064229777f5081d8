// The title screen every front-end path leads back to: a tiled sea with pulsing jellies, the
// drifting and glowing title letters, the babies' flock, and round drifting buttons that start or
// continue a run, switch the game mode and open the other front-end scenes and host pages.
// Does not build the other scenes (SceneFactory does) or keep any state across visits: the
// profile holds what survives.
#pragma once

#include <box2d/b2_math.h>

#include <cstdint>
#include <vector>

#include "platform/core/Layer.h"
#include "src/app/UtilButtons.h"
#include "src/scenes/FrontEndBackdrop.h"

namespace platform {
class Menu;
class ParticleSystem;
class Scene;
class Sprite;
class SpriteSheet;
}  // namespace platform

class MainMenuBabies;
class RotatingLabel;
class SimpleLabel;

class MainMenuScene : public platform::Layer {
public:
    enum BUTTON_INDEX {
        BUTTON_LEADERBOARD = 0,
        BUTTON_ACHIEVEMENTS,
        BUTTON_OPTIONS,
        BUTTON_HELP,
        BUTTON_STATISTICS,
        BUTTON_SOCIAL,
        BUTTON_PLAY,
        BUTTON_NEW_GAME,
        BUTTON_CONTINUE,
        BUTTON_BACK,
        BUTTON_COUNT,
    };
    static constexpr int kTitleItemCount = 10;
    static constexpr int kJellyCount = 6;
    static constexpr int kCheckpointLabelTag = 2000;
    // The two button sets cross-fade in this time.
    static constexpr float kSwitchTime = 0.5f;

    using t_mpJellyData = FrontEndBackdrop::t_mpJellyData;

    // One title letter: the picture, its glow copy, and its wander around its place.
    struct t_spriteItemData {
        platform::Sprite* sprite = nullptr;
        platform::Sprite* glowSprite = nullptr;
        b2Vec2 from{0.0f, 0.0f};
        b2Vec2 to{0.0f, 0.0f};
        b2Vec2 base{0.0f, 0.0f};
        float progress = 0;
        float speed = 1.0f;
        float glow = 0;  // seconds left of the current glow

        void update(float dt);
        platform::Vec2 getPosition() const;
    };

    // Reseeds the random source and answers a scene holding a new menu (empty when it failed).
    static platform::Scene* scene(bool playMusic);
    // Null when the layout failed.
    static MainMenuScene* node(bool playMusic);
    ~MainMenuScene() override;

    using Layer::init;
    virtual bool init(bool playMusic);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // The per-frame step: background, letters, bubbles, flock, wander, cross-fade.
    void update(float dt) override;

    // The profile merged newer data while the menu shows: the checkpoint label follows.
    void reUpdateMainMenuSetting();

    // --- button handlers -------------------------------------------------------------------------
    void menuRankingCallback(platform::Ref* sender);
    void menuArchivementCallback(platform::Ref* sender);
    void menuCreditsCallback(platform::Ref* sender);
    void menuHelpCallback(platform::Ref* sender);
    void menuStatsCallback(platform::Ref* sender);
    void menuFaceBook(platform::Ref* sender);
    void menuPlayCallback(platform::Ref* sender);
    void menuPlayNoCheckpointCallback(platform::Ref* sender);
    void menuPlayCheckpointCallback(platform::Ref* sender);
    void menuReturn(platform::Ref* sender);
    void menuOpenTremaxil(platform::Ref* sender);
    void menuSwitchGameMode(platform::Ref* sender);
    void confirmOKCallback(platform::Ref* sender);
    void confirmCancelCallback(platform::Ref* sender);

    // Slides yes and no out of the point (hide false) or back into it (hide true).
    void applyMoveTo(const platform::Vec2& target, bool hide);
    void completeAction(platform::Node* sender, void* record);
    void completeActionEnd(platform::Node* sender, void* record);

    // --- state, for the scene's owners and tests ----------------------------------------------
    const Util::t_menuItemData& getButton(int index) const { return m_buttons[index]; }
    const Util::t_menuItemData& getPublisherItem() const { return m_publisherItem; }
    const Util::t_menuItemData& getModeItem() const { return m_modeItem; }
    const Util::t_menuItemData& getYesItem() const { return m_yesItem; }
    const Util::t_menuItemData& getNoItem() const { return m_noItem; }
    const t_spriteItemData& getTitleItem(int index) const { return m_titleLetters[index]; }
    const std::vector<t_mpJellyData>& getJellies() const { return m_jellies; }
    SimpleLabel* getCheckpointLabel() const { return m_checkpointLabel; }
    MainMenuBabies* getBabies() const { return m_babies; }
    platform::Menu* getMenu() const { return m_menu; }
    RotatingLabel* getRotatingLabel() const { return m_rotatingLabel; }
    bool isSwitching() const { return m_isSwitching; }
    bool isSwitchingToMain() const { return m_toMain; }
    int getConfirmMode() const { return m_confirmMode; }
    int getGameMode() const { return m_gameMode; }

protected:
    MainMenuScene() = default;

private:
    void buildBackground(const platform::Size& win);
    void buildButtons();
    void buildModeSwitch();
    void buildTitle();
    void buildConfirmButtons();
    void updateCrossFade(float dt);
    // Shows and enables a button with opacity 0 (its decorations too), ready to fade in.
    void prepareFadeIn(int index);
    void setButtonOpacity(int index, uint8_t opacity);
    void setButtonEnabled(int index, bool enabled);
    void setButtonVisible(int index, bool visible);
    // User-interface sound 0 or 1.
    void playButtonSound(int id);

    Util::t_menuItemData m_buttons[BUTTON_COUNT];
    std::vector<t_mpJellyData> m_jellies;
    Util::t_menuItemData m_publisherItem;
    Util::t_menuItemData m_modeItem;
    t_spriteItemData m_titleLetters[kTitleItemCount];
    platform::Node* m_effectNode = nullptr;
    platform::SpriteSheet* m_sheet = nullptr;
    platform::SpriteSheet* m_addSheet = nullptr;
    platform::SpriteSheet* m_babySheet = nullptr;
    bool m_foundBabyB = false;
    bool m_foundBabyC = false;
    MainMenuBabies* m_babies = nullptr;
    SimpleLabel* m_checkpointLabel = nullptr;
    platform::ParticleSystem* m_logoBubbles = nullptr;
    platform::Menu* m_menu = nullptr;
    RotatingLabel* m_rotatingLabel = nullptr;
    bool m_isSwitching = false;
    float m_switchTime = 0;
    bool m_toMain = false;
    Util::t_menuItemData m_yesItem;
    Util::t_menuItemData m_noItem;
    int m_confirmMode = 0;
    int32_t m_gameMode = 0;
};
