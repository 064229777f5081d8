/*
 * Keeps one process-wide record of the device type, language, orientation and last five
 * accelerometer samples, and answers the game's questions from it. A sample enters through
 * DeviceUtil_setupCurrentAccelometer, which shifts the history and clears the translated flag; a
 * reader then takes the mean, works out an angle and stores it for the readers that follow. The
 * orientation code is pulled from the profile by DeviceUtil_checkUIOrientation, and it decides
 * what later samples put into the history. The record has no lock, so its callers must share one
 * thread.
 */
#include "src/app/DeviceUtil.h"

#include "src/audio/SoundMgr.h"
#include "src/progress/UserPref.h"

namespace {

constexpr int kHistory = 5;

// The initialisers are the start-of-program values, and DeviceUtil_reset relies on them: a field
// added without one would not be reset properly.
struct DeviceState {
    int32_t orientation = 2;
    // The last code that was not flat. It differs from orientation only while the device lies face
    // up or face down.
    int32_t upright = 2;
    bool firstSamplePending = true;
    int32_t deviceType = -1;
    int32_t languageId = -1;

    t_accelerometerData samples[kHistory];  // 0 oldest, 4 newest
    t_accelerometerData mean;
    // Valid only while translated is true: a new sample clears the flag but leaves the old number
    // here.
    float translatedAngle = 0.0f;
    bool translated = false;
};

DeviceState g_device;

// The index is the language id, so the order is fixed and the length must agree with the 0 to 6
// check in getLanguage.
constexpr const char* kLanguageCodes[] = {"en", "fr", "it", "de", "es", "jp", "cn"};

bool isFlat(int32_t code) {
    return code == DEVICE_ORIENTATION_FACE_UP || code == DEVICE_ORIENTATION_FACE_DOWN;
}

// While the device lies flat the history is fed a sample along the last upright posture, so the
// tilt-following labels hold still instead of spinning on noise.
t_accelerometerData uprightSample(int32_t upright) {
    // Each vector is 1 g along the axis and sign of its code, so classifying it gives the same
    // code back: X_NEGATIVE yields x = -1, which passes the x <= -0.5 test.
    switch (upright) {
        case DEVICE_ORIENTATION_X_POSITIVE:
            return {1, 0, 0};
        case DEVICE_ORIENTATION_X_NEGATIVE:
            return {-1, 0, 0};
        case DEVICE_ORIENTATION_Y_NEGATIVE:
            return {0, -1, 0};
        case DEVICE_ORIENTATION_Y_POSITIVE:
            return {0, 1, 0};
        default:
            return {0, -1, 0};
    }
}

}  // namespace

// --- device and language ----------------------------------------------------------------------

int32_t getDeviceType() {
    return g_device.deviceType;
}

bool isiPad() {
    return g_device.deviceType == 0;
}

int32_t getLanguageByID() {
    // The default is stored, not just returned, so later questions agree; a later
    // DeviceUtil_setLanguageID still overrides it.
    if (g_device.languageId == -1) g_device.languageId = 6;
    return g_device.languageId;
}

std::string getLanguage() {
    const int32_t id = getLanguageByID();
    // The setter accepts any number, so this check guards the array: 7 or -2 gives "en", while -1
    // has already become 6 and gives "cn".
    if (id < 0 || id > 6) return "en";
    return kLanguageCodes[id];
}

std::string getStringPackFilename() {
    return "StringPack_" + getLanguage();
}

void DeviceUtil_setDeviceType(int32_t type) {
    g_device.deviceType = type;
}

void DeviceUtil_setLanguageID(int32_t id) {
    g_device.languageId = id;
}

// --- orientation and tilt ---------------------------------------------------------------------

void DeviceUtil_checkUIOrientation() {
    if (UserPref::m_instance == nullptr) return;
    const int32_t code = UserPref::m_instance->getOrientation();
    if (code != DEVICE_ORIENTATION_UNKNOWN) g_device.orientation = code;
    // With code 3 and then 4, orientation becomes 4 and upright stays 3; a following 6 changes
    // neither.
    if (!isFlat(g_device.orientation)) g_device.upright = g_device.orientation;
}

int32_t DeviceUtil_getCurrentUIOrientation() {
    if (g_device.orientation >= 0 && g_device.orientation <= 3) return g_device.orientation;
    return g_device.upright;
}

void DeviceUtil_setupCurrentAccelometer(double x, double y, double z) {
    if (g_device.firstSamplePending) {
        g_device.firstSamplePending = false;
        // The profile only reports a code that differs from the one it starts with (upright),
        // so a phone held upright from the start would leave the interface at its landscape
        // start value: the first sample takes the device's posture over whatever it is.
        DeviceUtil_checkUIOrientation();
        // Filling every slot makes the mean equal the first sample at once. With one slot filled
        // and four at zero, a reading of -1 would average to -0.2.
        for (t_accelerometerData& slot : g_device.samples) slot = {x, y, z};
        g_device.translated = false;
        return;
    }
    // Copying upwards from index 0 reads each slot before it is overwritten and drops the oldest
    // sample.
    for (int i = 0; i + 1 < kHistory; ++i) g_device.samples[i] = g_device.samples[i + 1];
    // Flatness comes from the stored code, not from x, y and z, so it is as fresh as the last
    // DeviceUtil_checkUIOrientation call. Lying flat with upright code 2, five samples in a row
    // bring the mean to (-1, 0, 0).
    g_device.samples[kHistory - 1] =
        isFlat(g_device.orientation) ? uprightSample(g_device.upright) : t_accelerometerData{x, y, z};
    g_device.translated = false;
}

const t_accelerometerData& DeviceUtil_getCurrentAccelerometer() {
    t_accelerometerData sum;
    for (const t_accelerometerData& slot : g_device.samples) {
        sum.x += slot.x;
        sum.y += slot.y;
        sum.z += slot.z;
    }
    // Dividing by the full length is right even early on, because the first sample fills all five
    // slots. Before any sample the mean is zero.
    g_device.mean = {sum.x / kHistory, sum.y / kHistory, sum.z / kHistory};
    return g_device.mean;
}

bool DeviceUtil_checkIfAccelDataTranslated() {
    return g_device.translated;
}

void DeviceUtil_setTranslatedAccelData(float angle) {
    g_device.translatedAngle = angle;
    g_device.translated = true;
}

float DeviceUtil_getTranslatedAccelData() {
    return g_device.translatedAngle;
}

void DeviceUtil_reset() {
    g_device = DeviceState{};
}

// --- sound ------------------------------------------------------------------------------------

void pauseSound() {
    if (SoundMgr::m_instance != nullptr) SoundMgr::m_instance->pauseAll();
}

void unpauseSound() {
    if (SoundMgr::m_instance != nullptr) SoundMgr::m_instance->unpauseAll();
}

// --- service hooks ----------------------------------------------------------------------------

bool isPlayerLoggedOnToGameCenter() {
    // The sign-in answers are constants: setAuthing and ifFinishedAuthPlayer store nothing that
    // could change them.
    return false;
}
void authenticateLocalPlayer() {}
void ifFinishedAuthPlayer(bool done) {
    (void)done;
}
void setAuthing(bool on) {
    (void)on;
}
bool getAuthing() {
    return false;
}
void syncHiScore() {}
void showLoadingIndicator() {}
void stopLoadingIndicator() {}
std::string getGameCenterID() {
    return {};
}

bool iCloud_isSyncingDone() {
    return false;
}
bool iCloud_isSaveFileExist() {
    return false;
}
void iCloud_updateSaveData(const std::string& text) {
    (void)text;
}
// Stays empty whatever was passed to iCloud_updateSaveData, in line with iCloud_isSaveFileExist
// returning false.
std::string iCloud_getSaveDataString() {
    return {};
}
void iCloud_forceSyncingAgain() {}

void changeUIViewOrientation() {}

void testFlight_openFeedback() {}
void testFlight_addCheckPoint(const char* name) {
    (void)name;
}
void testFlight_addCheckPointFinishZone(uint32_t zone) {
    (void)zone;
}
void testFlight_printf(const char* format, ...) {
    (void)format;
}
void checkMemoryUsage(const char* tag) {
    (void)tag;
}

void flurry_addCheckPoint(const char* event) {
    (void)event;
}

void flurry_addCheckPointWithParamString(const char* event, const char* key, const char* value) {
    (void)event;
    (void)key;
    (void)value;
}

void flurry_addCheckPointWithParamFloat(const char* event, const char* key, float value) {
    (void)event;
    (void)key;
    (void)value;
}

void flurry_addCheckPointWithParamInt(const char* event, const char* key, int64_t value) {
    (void)event;
    (void)key;
    (void)value;
}

void flurry_addCheckPointWithParam2Int(const char* event, const char* key1, int64_t value1, const char* key2,
                                       int64_t value2) {
    (void)event;
    (void)key1;
    (void)value1;
    (void)key2;
    (void)value2;
}

void rating_didSignificantStuff() {}

std::string getVersion() {
    return "1.0";
}
