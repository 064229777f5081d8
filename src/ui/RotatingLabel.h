// Keeps on-screen items upright when the device turns: a node that turns a list of nodes, or the
// letters of a string it draws from picture frames (frame form, in the owner's sheet) or from a
// grid picture (grid form, in its own sheet). It follows the four interface orientations with a
// quick turn and a wobble, or the accelerometer's tilt with a spring.
// Does not read the sensor (DeviceUtil holds the samples) and does not lay out whole menus.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Node.h"
#include "src/app/DeviceUtil.h"

namespace platform {
class Sprite;
class SpriteFrame;
class SpriteSheet;
}  // namespace platform

class RotatingLabel : public platform::Node {
public:
    struct t_letterData {
        platform::Sprite* sprite = nullptr;
        char letter = 0;  // the character shown now, 0 before the first
    };
    using t_letterList = std::vector<std::pair<char, std::string>>;
    using OrientationChangedFn = void (*)(void* context, DEVICE_ORIENTATION oldCode,
                                          DEVICE_ORIENTATION newCode);
    using RotationFinishedFn = void (*)(void* context);

    // Hands itself to the autorelease pool: the owner adds it to the tree.
    RotatingLabel();
    ~RotatingLabel() override;

    using platform::Node::init;
    // Node-list form: nodes without a parent become the label's children; null entries are
    // skipped. Snaps to the present orientation without callbacks.
    bool init(bool scheduled, const std::vector<platform::Node*>& nodes);
    // Frame form: letters are sprites of the owner's sheet, placed from the label's position.
    bool init(platform::SpriteSheet* sheet, const t_letterList& letters, bool vertical, int minLength,
              std::optional<char> padChar, bool scheduled);
    // Grid form: a picture of columns x rows cells; the character set is a list like "0-9,+".
    bool init(const std::string& picture, int columns, int rows, const std::string& charset, bool vertical,
              int minLength, std::optional<char> padChar, bool scheduled);

    // Set by the owner right after init.
    void setFollowAccelerometer(bool on) { m_followAccelerometer = on; }
    bool isFollowingAccelerometer() const { return m_followAccelerometer; }
    void setWobble(bool on) { m_wobble = on; }
    // Set before init (the counter does).
    void setLetterSpacing(float spacing) { m_letterSpacing = spacing; }

    void addNode(const std::vector<platform::Node*>& nodes);
    void removeNode(bool cleanup, const std::vector<platform::Node*>& nodes);

    // Ignored in the node-list form.
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }

    // In the frame form the letters follow, since their sheet is not the label's child.
    void setPosition(const platform::Vec2& position) override;
    using Node::setPosition;
    void setScale(float scale) override;
    virtual void setIsVisible(bool visible);
    void setIsVisibleFading(bool visible);

    void setOrientationChangedCallback(OrientationChangedFn callback, void* context);
    void setRotationFinishedCallback(RotationFinishedFn callback, void* context);

    int getIndex(char c) const;
    // Grid form: (index mod columns, index div columns); frame form (0, 0).
    std::pair<int, int> convertToCoord(int index) const;
    int convertToIndex(int column, int row) const;
    t_letterData* getLetterDataAtIndex(int position);

    void updateSprite(bool force);
    void updateAllSpriteRotation();
    // The per-frame turning step (scheduled when the label was built with scheduled on).
    void updateOrientation(float dt);
    void checkForChangeOrientation(bool immediate);
    void checkAccelerometerData(bool immediate);

    float getAngle() const { return m_angle; }
    float getTargetAngle() const { return m_targetAngle; }
    float getWobblePhase() const { return m_wobblePhase; }
    DEVICE_ORIENTATION getOrientationCode() const { return m_orientationCode; }
    const std::vector<t_letterData*>& getLetters() const { return m_letters; }
    const std::vector<platform::Node*>& getNodes() const { return m_nodes; }
    // Lets go of every node it turns, leaving each where it is. For an owner that is itself one
    // of those nodes and goes while this label may still wait in the autorelease pool.
    void forgetNodes();
    platform::SpriteSheet* getSheet() const { return m_sheet; }
    float getCellWidth() const { return m_cellWidth; }
    float getCellHeight() const { return m_cellHeight; }

private:
    // The rotation every item gets now: the angle plus the wobble's swing.
    float currentRotation() const;
    void startScheduling(bool scheduled);

    platform::SpriteSheet* m_sheet = nullptr;
    bool m_frameForm = false;
    std::vector<t_letterData*> m_letters;
    std::vector<char> m_charset;
    std::vector<platform::Node*> m_nodes;
    std::vector<std::pair<char, platform::SpriteFrame*>> m_letterFrames;  // frames retained
    int m_columns = 0;
    int m_rows = 0;
    float m_cellWidth = 0;
    float m_cellHeight = 0;
    int m_minLength = 0;
    std::optional<char> m_padChar;
    std::string m_text;
    DEVICE_ORIENTATION m_orientationCode = DEVICE_ORIENTATION_X_NEGATIVE;
    float m_targetAngle = 0;
    float m_angle = 0;
    float m_wobblePhase = 0;
    bool m_wobble = true;
    float m_springSpeed = 0;
    bool m_vertical = false;
    bool m_scheduled = true;
    bool m_followAccelerometer = false;
    bool m_hasTilt = false;  // a tilt has been taken over since the label was made
    OrientationChangedFn m_onOrientationChanged = nullptr;
    void* m_orientationChangedContext = nullptr;
    RotationFinishedFn m_onRotationFinished = nullptr;
    void* m_rotationFinishedContext = nullptr;
    float m_letterSpacing = 0;
};
