/*
 * Shows a short text, or turns a set of nodes, at an angle that follows how the device is held.
 * Letters take one of two forms: frame-form sprites placed in a sheet the caller supplies, or
 * picture-form sprites cut from a grid in a sheet the label creates and parents. Text changes go
 * through updateSprite, which fills one reusable sprite per cell. When scheduled,
 * updateOrientation moves m_angle towards m_targetAngle, passes the result to the visible letters
 * and the nodes, then reads the device for the next target. One of the init forms has to run
 * first, since it supplies the letters or nodes and starts the scheduling.
 */
#include "src/ui/RotatingLabel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Actions.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/Texture.h"
#include "src/app/UtilMath.h"
#include "src/data/CSV.h"
#include "src/ui/LabelCells.h"

namespace {

// A quarter turn in 0.18 s.
constexpr float kTurnSpeed = 500.0f;
// Shared by the letters' fades and the delay before the label hides itself, so that both end
// together.
constexpr float kFadeTime = 0.5f;
constexpr int kLetterZ = 300;

// Swing of the wobble (degrees) by the whole part of its phase.
float wobbleAmplitude(float phase) {
    // The phase starts at 5 and runs down, so the visible swings are 15, 10 and 5 degrees for
    // whole parts 4, 3 and 2; below 2 the label is still.
    switch (static_cast<int>(phase)) {
        case 5:
            return 20.0f;
        case 4:
            return 15.0f;
        case 3:
            return 10.0f;
        case 2:
            return 5.0f;
        default:
            return 0.0f;
    }
}

// How fast the wobble's phase runs down, by its whole part: the swings shorten as it settles.
float wobbleRate(float phase) {
    // Phase units per second. Whole part 4 lasts about 0.5 s, 3 about 0.25 s, 2 about 0.17 s and 1
    // about 0.1 s.
    switch (static_cast<int>(phase)) {
        case 1:
            return 10.0f;
        case 2:
            return 6.0f;
        case 3:
            return 4.0f;
        case 4:
            return 2.0f;
        case 5:
            return 1.0f;
        default:
            return 32.0f;
    }
}

float signOf(float x) {
    return static_cast<float>((x > 0) - (x < 0));
}

}  // namespace

// The object enters the autorelease pool as it is constructed, so it must be made with new, be
// kept by a parent or a retain, and not be autoreleased again.
RotatingLabel::RotatingLabel() {
    autorelease();
}

RotatingLabel::~RotatingLabel() {
    for (t_letterData* letter : m_letters) {
        if (letter == nullptr) continue;
        if (letter->sprite != nullptr) {
            // Frame-form letters live in the owner's sheet: take them out of it.
            letter->sprite->removeFromParentAndCleanup(true);
            letter->sprite->release();
        }
        delete letter;
    }
    // Only the label's own sheet may be emptied; in the frame form the sheet is the caller's and
    // may hold other sprites.
    if (m_sheet != nullptr && !m_frameForm) m_sheet->removeAllChildrenWithCleanup(true);
    if (m_sheet != nullptr) m_sheet->release();
    for (platform::Node* node : m_nodes) node->release();
    for (auto& [c, frame] : m_letterFrames) frame->release();
    removeAllChildrenWithCleanup(true);
}

// Passing false only records the flag; it does not stop an update that is already scheduled.
void RotatingLabel::startScheduling(bool scheduled) {
    m_scheduled = scheduled;
    if (m_scheduled) schedule(&RotatingLabel::updateOrientation);
}

bool RotatingLabel::init(bool scheduled, const std::vector<platform::Node*>& nodes) {
    m_scheduled = scheduled;
    for (platform::Node* node : nodes) {
        if (node == nullptr) continue;
        // A node that already has a parent stays there and is only turned; one without becomes a
        // child. Both are retained until removeNode, forgetNodes or the destructor.
        if (node->getParent() == nullptr) addChild(node);
        node->retain();
        m_nodes.push_back(node);
    }
    // The first reading is applied at once, so the nodes start at the right angle instead of
    // swinging to it. The accelerometer choice must therefore be made before this init.
    if (m_followAccelerometer) {
        checkAccelerometerData(true);
    } else {
        checkForChangeOrientation(true);
    }
    updateAllSpriteRotation();
    startScheduling(scheduled);
    return true;
}

bool RotatingLabel::init(platform::SpriteSheet* sheet, const t_letterList& letters, bool vertical,
                         int minLength, std::optional<char> padChar, bool scheduled) {
    m_sheet = sheet;
    if (m_sheet != nullptr) m_sheet->retain();
    // Set before updateSprite runs, because lookup, sprite creation and placing all branch on it.
    m_frameForm = true;
    for (const auto& [c, name] : letters) {
        platform::SpriteFrame* frame = platform::FrameCache::instance().spriteFrameByName(name);
        // Letters whose frame is missing are left out, so indices refer to the frames found, not
        // to the caller's list.
        if (frame == nullptr) continue;
        frame->retain();
        m_letterFrames.emplace_back(c, frame);
        // The largest frame sets the cell size for all letters, which gives them an even pitch.
        m_cellWidth = std::max(m_cellWidth, frame->getRect().size.width);
        m_cellHeight = std::max(m_cellHeight, frame->getRect().size.height);
    }
    m_vertical = vertical;
    m_minLength = std::max(minLength, 0);
    m_padChar = padChar;
    if (m_padChar) updateSprite(false);
    startScheduling(scheduled);
    return true;
}

bool RotatingLabel::init(const std::string& picture, int columns, int rows, const std::string& charset,
                         bool vertical, int minLength, std::optional<char> padChar, bool scheduled) {
    m_sheet = platform::SpriteSheet::create(picture, 29);
    if (m_sheet != nullptr) {
        m_sheet->retain();
        addChild(m_sheet);
    }
    m_columns = columns;
    m_rows = rows;
    // Keeps the division clear of zero columns or rows; the cell size then stays as it was.
    if (m_sheet != nullptr && columns > 0 && rows > 0) {
        const platform::Size size = m_sheet->getTexture()->getContentSize();
        m_cellWidth = size.width / static_cast<float>(columns);
        m_cellHeight = size.height / static_cast<float>(rows);
    }
    m_vertical = vertical;

    std::string list = charset;
    CSV::removeSpaces(list);
    // The list is parted by commas, and an item may be a range: "0-9,A" gives the ten digits and
    // then A at index 10. The order must match the picture's cells, read row by row from its first
    // row.
    for (const std::string& item : CSV::split(list, ',')) {
        const std::vector<std::string> range = CSV::split(item, '-');
        if (range.size() == 1) {
            m_charset.push_back(range[0][0]);
        } else if (range.size() >= 2) {
            // The counter is an int so that a range ending at character 255 still finishes; a char
            // would wrap round and loop forever.
            for (int c = static_cast<unsigned char>(range[0][0]);
                 c <= static_cast<unsigned char>(range[1][0]); ++c)
                m_charset.push_back(static_cast<char>(c));
        }
    }

    m_minLength = std::max(minLength, 0);
    m_padChar = padChar;
    if (m_padChar) updateSprite(false);
    startScheduling(scheduled);
    return true;
}

void RotatingLabel::addNode(const std::vector<platform::Node*>& nodes) {
    for (platform::Node* node : nodes) {
        if (node == nullptr) continue;
        if (node->getParent() == nullptr) addChild(node);
        node->retain();
        m_nodes.push_back(node);
    }
    // Brings the newcomers to the current angle now; updates at rest do not set rotations again.
    updateAllSpriteRotation();
}

void RotatingLabel::removeNode(bool cleanup, const std::vector<platform::Node*>& nodes) {
    for (platform::Node* node : nodes) {
        auto it = std::find(m_nodes.begin(), m_nodes.end(), node);
        if (it == m_nodes.end()) continue;
        m_nodes.erase(it);
        // The label's own retain keeps the node alive through this call, so the release has to
        // come after it. The node leaves whichever parent it has, not only this label.
        node->removeFromParentAndCleanup(cleanup);
        node->release();
    }
}

// Stops turning the nodes but leaves them with their parents. The list is emptied before the
// releases, so anything a release sets off finds no stale pointers in it.
void RotatingLabel::forgetNodes() {
    std::vector<platform::Node*> nodes;
    nodes.swap(m_nodes);
    for (platform::Node* node : nodes) node->release();
}

void RotatingLabel::setString(const std::string& text) {
    // Without letters the text is not even stored, so a string set before init is lost.
    if (m_letterFrames.empty() && m_charset.empty()) return;
    m_text = text;
    updateSprite(false);
    // Sprites just created or shown again may not have the current angle yet.
    updateAllSpriteRotation();
}

void RotatingLabel::setPosition(const platform::Vec2& position) {
    Node::setPosition(position);
    // Frame-form letters are children of the sheet, not of this node, so they do not inherit its
    // position; they are placed again. Picture-form letters move with their parent.
    if (m_frameForm) updateSprite(true);
}

void RotatingLabel::setScale(float scale) {
    Node::setScale(scale);
    if (m_frameForm) updateSprite(true);
}

void RotatingLabel::setIsVisible(bool visible) {
    setVisible(visible);
    if (!m_frameForm) return;
    updateSprite(true);
    // Undoes any opacity left behind by an earlier fade.
    for (t_letterData* letter : m_letters)
        if (letter != nullptr && letter->sprite != nullptr) letter->sprite->setOpacity(255);
}

void RotatingLabel::setIsVisibleFading(bool visible) {
    // Also cancels a pending delayed hide from an earlier call.
    stopAllActions();
    if (visible == isVisible()) return;
    setVisible(visible);
    if (m_frameForm && !m_letters.empty()) {
        // Run after setVisible, because each letter in use copies the label's visibility.
        updateSprite(true);
        for (t_letterData* letter : m_letters) {
            if (letter == nullptr || letter->sprite == nullptr) continue;
            platform::Sprite* sprite = letter->sprite;
            sprite->stopAllActions();
            if (visible) {
                sprite->setOpacity(0);
                sprite->runAction(platform::FadeIn::create(kFadeTime));
            } else {
                // Shown while it fades; the label hides itself once the fade is over.
                sprite->setVisible(true);
                sprite->setOpacity(255);
                sprite->runAction(platform::FadeOut::create(kFadeTime));
            }
        }
    }
    // The label counts as visible until the delay ends, so isVisible answers true during the fade,
    // and another call with false starts the fade over.
    if (!visible) {
        setVisible(true);
        runAction(
            platform::Sequence::create(platform::DelayTime::create(kFadeTime), platform::Hide::create()));
    }
}

// The context is kept as a bare pointer and handed back on each call, so it must outlive the
// callback's use; a null callback turns the notice off.
void RotatingLabel::setOrientationChangedCallback(OrientationChangedFn callback, void* context) {
    m_onOrientationChanged = callback;
    m_orientationChangedContext = context;
}

void RotatingLabel::setRotationFinishedCallback(RotationFinishedFn callback, void* context) {
    m_onRotationFinished = callback;
    m_rotationFinishedContext = context;
}

// Gives a place in the found frames or a cell number in the picture, depending on the form. The
// first match wins, and -1 makes updateSprite leave the cell blank.
int RotatingLabel::getIndex(char c) const {
    if (m_frameForm) {
        for (size_t i = 0; i < m_letterFrames.size(); ++i)
            if (m_letterFrames[i].first == c) return static_cast<int>(i);
        return -1;
    }
    for (size_t i = 0; i < m_charset.size(); ++i)
        if (m_charset[i] == c) return static_cast<int>(i);
    return -1;
}

// Cells count along rows: with 8 columns, index 10 is column 2, row 1, and convertToIndex turns
// that back into 2 + 1 * 8 = 10.
std::pair<int, int> RotatingLabel::convertToCoord(int index) const {
    if (m_frameForm || m_columns <= 0) return {0, 0};
    return {index % m_columns, index / m_columns};
}

int RotatingLabel::convertToIndex(int column, int row) const {
    return column + row * m_columns;
}

// Creates the letter on first use and keeps it for later texts. Growing the list leaves null
// entries for positions not yet used, which is why the loops over m_letters test for null.
RotatingLabel::t_letterData* RotatingLabel::getLetterDataAtIndex(int position) {
    if (position < 0) return nullptr;
    const size_t at = static_cast<size_t>(position);
    if (m_letters.size() <= at) m_letters.resize(at + 1, nullptr);
    t_letterData*& letter = m_letters[at];
    if (letter == nullptr) {
        letter = new t_letterData();
        platform::Sprite* sprite = nullptr;
        if (m_frameForm) {
            if (!m_letterFrames.empty())
                sprite = platform::Sprite::createWithSpriteFrame(m_letterFrames.front().second);
        } else if (m_sheet != nullptr) {
            // The empty rect shows nothing until updateSprite picks the cell.
            sprite = platform::Sprite::createWithTexture(m_sheet->getTexture(), platform::Rect());
        }
        if (sprite != nullptr) {
            sprite->retain();
            if (m_sheet != nullptr) m_sheet->addChild(sprite, kLetterZ);
        }
        letter->sprite = sprite;
    }
    // Needed on reuse too, since updateSprite hides every sprite before asking for the ones in
    // use.
    if (letter->sprite != nullptr) letter->sprite->setVisible(isVisible());
    return letter;
}

// Hides all letters, then shows again those the text needs, so leftovers of a longer text stay
// hidden. With force, letters that have not changed are placed again as well.
void RotatingLabel::updateSprite(bool force) {
    for (t_letterData* letter : m_letters)
        if (letter != nullptr && letter->sprite != nullptr) letter->sprite->setVisible(false);

    // Frame-form letters are laid out in the sheet's coordinates and need the label's position and
    // scale worked in; picture-form letters inherit both.
    const platform::Vec2 base = m_frameForm ? getPosition() : platform::Vec2();
    const float scale = m_frameForm ? getScaleX() : 1.0f;
    const int length = static_cast<int>(m_text.size());
    const int cells = std::max(length, m_minLength);
    const float w = m_cellWidth;
    const float h = m_cellHeight;
    const float s = m_letterSpacing;

    // Position 0 is the last character: numbers stay right-aligned (bottom-aligned when stacked).
    platform::Vec2 first;
    // Stacked cells start at the lowest: with height 10, three cells, no spacing and base 0, the
    // last character is at -20 and the ones before it at -10 and 0. In a row of width 10 from base
    // 100 they stand at 130, 120 and 110.
    if (m_vertical) {
        first = {base.x + w * scale, base.y - h * static_cast<float>(cells - 1) * scale};
    } else {
        first = {base.x + w * static_cast<float>(cells) * scale, base.y};
    }

    for (int i = 0; i < cells; ++i) {
        const std::optional<char> cell = cellCharacter(m_text, i, m_padChar);
        if (!cell) continue;
        const char c = *cell;
        const int index = getIndex(c);
        // A character without a picture still takes up its cell, leaving a gap.
        if (index == -1) continue;
        t_letterData* letter = getLetterDataAtIndex(i);
        if (letter == nullptr || letter->sprite == nullptr) continue;
        if (letter->letter == c && !force) continue;
        letter->letter = c;
        platform::Sprite* sprite = letter->sprite;
        if (m_frameForm) {
            sprite->setDisplayFrame(m_letterFrames[index].second);
        } else {
            const auto [column, row] = convertToCoord(index);
            sprite->setTextureRect(
                platform::Rect(w * static_cast<float>(column), h * static_cast<float>(row), w, h));
        }
        if (m_vertical) {
            sprite->setPosition(first.x, first.y + static_cast<float>(i) * (h + s) * scale);
        } else {
            sprite->setPosition(first.x - static_cast<float>(i) * (w + s) * scale, first.y);
        }
        sprite->setScale(scale);
    }
}

float RotatingLabel::currentRotation() const {
    if (m_followAccelerometer) return m_angle;
    // One unit of phase is one full sine swing: at 4.75 the sine is -1 and the amplitude 15, so an
    // angle of 90 shows as 75. The sine is 0 at whole phases, so the amplitude changes without a
    // jump.
    return m_angle + std::sin(Util::radians(m_wobblePhase * 360.0f)) * wobbleAmplitude(m_wobblePhase);
}

void RotatingLabel::updateAllSpriteRotation() {
    const float rotation = currentRotation();
    for (t_letterData* letter : m_letters)
        if (letter != nullptr && letter->sprite != nullptr && letter->sprite->isVisible())
            letter->sprite->setRotation(rotation);
    for (platform::Node* node : m_nodes) node->setRotation(rotation);
}

void RotatingLabel::updateOrientation(float dt) {
    // A step this long, as after a pause, is dropped; it would throw the angle far off in one go.
    if (dt >= 1.0f) return;

    if (m_followAccelerometer) {
        if (m_angle != m_targetAngle) {
            const float distance = m_targetAngle - m_angle;
            // A spring: the pull grows with the distance, and the speed is damped only while it
            // points away from the target, that is after an overshoot.
            m_springSpeed += 10.0f * distance * dt;
            if (signOf(m_springSpeed) != signOf(distance)) m_springSpeed *= 0.95f;
            m_angle += m_springSpeed * dt;
            // Both slow and near are required, so a fast pass through the target does not stop the
            // swing. Landing exactly on it ends the updates.
            if (std::fabs(m_springSpeed) < 0.5f && Util::isAboutRange(m_angle, m_targetAngle, 0.3f))
                m_angle = m_targetAngle;
            updateAllSpriteRotation();
        }
        checkAccelerometerData(false);
        return;
    }

    if (m_angle != m_targetAngle || m_wobblePhase > 0) {
        // Phase 0 means turning and a positive phase means wobbling. The turn covers 10 degrees in
        // 0.02 s, and arrival sets the phase to 5 to start the wobble.
        if (m_wobblePhase <= 0) {
            const float step = kTurnSpeed * dt;
            const float remaining = m_targetAngle - m_angle;
            if (std::fabs(remaining) < step) {
                m_angle = m_targetAngle;
                m_wobblePhase = 5.0f;
            } else {
                m_angle += remaining > 0 ? step : -step;
            }
        } else {
            float rate = wobbleRate(m_wobblePhase);
            // Without the wobble, the phase drops below 0 in this same update, so the finished
            // callback still fires.
            if (!m_wobble) {
                m_wobblePhase = 0;
                rate = 32.0f;
            }
            m_wobblePhase -= rate * dt;
            if (m_wobblePhase < 0) {
                m_wobblePhase = 0;
                // Runs in the middle of the update: the label still turns its letters and nodes
                // afterwards, so the callback must not destroy it.
                if (m_onRotationFinished != nullptr) m_onRotationFinished(m_rotationFinishedContext);
            }
        }
        updateAllSpriteRotation();
    }
    checkForChangeOrientation(false);
}

void RotatingLabel::checkForChangeOrientation(bool immediate) {
    const auto code = static_cast<DEVICE_ORIENTATION>(DeviceUtil_getCurrentUIOrientation());
    // Lying flat or unknown says nothing about which way is up, so the last orientation is kept.
    if (code == DEVICE_ORIENTATION_FACE_UP || code == DEVICE_ORIENTATION_FACE_DOWN ||
        code == DEVICE_ORIENTATION_UNKNOWN || code == m_orientationCode)
        return;
    const DEVICE_ORIENTATION previous = m_orientationCode;
    m_orientationCode = code;
    switch (code) {
        case DEVICE_ORIENTATION_X_POSITIVE:
            // Either sign shows the same; the one on the current side gives the shorter turn, so
            // 90 goes to 180 and -90 to -180.
            m_targetAngle = m_angle > 0 ? 180.0f : -180.0f;
            break;
        case DEVICE_ORIENTATION_Y_NEGATIVE:
            // Turn the short way: an item standing past 90 goes round through 270.
            if (m_angle > 90.0f) m_angle -= 360.0f;
            m_targetAngle = -90.0f;
            break;
        case DEVICE_ORIENTATION_X_NEGATIVE:
            m_targetAngle = 0.0f;
            break;
        case DEVICE_ORIENTATION_Y_POSITIVE:
            // The mirror case: -180 becomes 180, which looks the same, and then turns 90 degrees
            // to reach 90.
            if (m_angle < -90.0f) m_angle += 360.0f;
            m_targetAngle = 90.0f;
            break;
        default:
            break;
    }
    // Cuts short a running wobble; updateOrientation turns only while the phase is 0.
    m_wobblePhase = 0;
    // Jumps without a wobble and without calling the callback.
    if (immediate) {
        m_angle = m_targetAngle;
        return;
    }
    if (m_onOrientationChanged != nullptr)
        m_onOrientationChanged(m_orientationChangedContext, previous, code);
}

void RotatingLabel::checkAccelerometerData(bool immediate) {
    if (!DeviceUtil_checkIfAccelDataTranslated()) {
        const t_accelerometerData& sample = DeviceUtil_getCurrentAccelerometer();
        // The history is all zeros until the first sample arrives.
        if (sample.x == 0 && sample.y == 0 && sample.z == 0) return;
        const double a = std::atan2(sample.x, sample.y);
        // Here 3 radians count as half a turn, so a of 0 gives 90 and 1.2 gives 162. Results run
        // from -90 to 270, and both ends mean the same direction, which is why values beyond 3
        // either way become -90.
        float tilt = (a > 3.0 || a < -3.0) ? -90.0f : static_cast<float>(90.0 + a / 3.0 * 180.0);
        // Brings the angle into the range above -180 up to 180: 198 becomes -162.
        if (tilt > 180.0f) tilt -= 360.0f;
        // One label translates each sample; the others read the stored angle.
        DeviceUtil_setTranslatedAccelData(tilt);
    }
    const float tilt = DeviceUtil_getTranslatedAccelData();
    // A label made before the first sample arrived starts from it instead of swinging over.
    const bool firstTilt = !m_hasTilt;
    m_hasTilt = true;
    // Tilts within 10 degrees of the target are ignored, so small hand movements do not keep the
    // label swinging: with a target of 90, 96 changes nothing and 101 does.
    if (std::fabs(tilt - m_targetAngle) > 10.0f) {
        m_targetAngle = tilt;
        m_wobblePhase = 0;
        if (Util::getSign(tilt) != Util::getSign(m_angle)) {
            const float reverted = Util::getRevertAngle(m_angle);
            // The reverted angle is taken only when it lies nearer the target, giving the spring
            // less distance to cover.
            if (std::fabs(reverted - m_targetAngle) < std::fabs(m_angle - m_targetAngle)) m_angle = reverted;
        }
    }
    if (immediate || firstTilt) {
        m_angle = m_targetAngle;
        m_wobblePhase = 0;
    }
    // The init for nodes sets the rotations itself after its immediate check; a first tilt met
    // during an update has to do it here, since the angle already equals the target and the spring
    // will not run.
    if (firstTilt && !immediate) updateAllSpriteRotation();
}
