// What the game asks of the device and its services: tablet or phone, the language of the
// pictures, the interface orientation and tilt taken from accelerometer samples, sound pause,
// and the service hooks (sign-in, cloud save, analytics, feedback, rating) that do nothing here.
// Does not read a sensor (the profile hands samples in) and does not talk to the host activity
// (HostActivity.h does).
#pragma once

#include <cstdint>
#include <string>

// --- device and language ----------------------------------------------------------------------

// 0 tablet, 1 media player, 2 phone, -1 not set (nothing sets it unless a host does).
int32_t getDeviceType();
// Only a device type of 0; the tablet factor of the layouts is 2 when this is true, else 1.
bool isiPad();
// The language id; the first question turns an unset id (-1) into 6.
int32_t getLanguageByID();
// The code of getLanguageByID(): "en", "fr", "it", "de", "es", "jp", "cn" for 0 to 6, "en" else.
std::string getLanguage();
// "StringPack_" + getLanguage(): the language sheet's base name, without suffix or extension.
std::string getStringPackFilename();

// Hosts set these before the game first asks (desktop: --tablet, --lang).
void DeviceUtil_setDeviceType(int32_t type);
void DeviceUtil_setLanguageID(int32_t id);

// --- orientation and tilt ---------------------------------------------------------------------

// DEVICE_ORIENTATION: the code a sample is classified into, thresholds +-0.5 g tested in this
// order: x >= 0.5, x <= -0.5, y >= 0.5, y <= -0.5, z >= 0.5 (face up), z <= -0.5 (face down).
enum DEVICE_ORIENTATION : int32_t {
    DEVICE_ORIENTATION_X_POSITIVE = 0,
    DEVICE_ORIENTATION_Y_NEGATIVE = 1,
    DEVICE_ORIENTATION_X_NEGATIVE = 2,
    DEVICE_ORIENTATION_Y_POSITIVE = 3,
    DEVICE_ORIENTATION_FACE_UP = 4,
    DEVICE_ORIENTATION_FACE_DOWN = 5,
    DEVICE_ORIENTATION_UNKNOWN = 6,
};

struct t_accelerometerData {
    double x = 0;
    double y = 0;
    double z = 0;
};

// Takes over the profile's latest orientation code: an undecided sample (6) keeps the previous
// code, and lying flat (4, 5) keeps the last upright code. Nothing happens without a profile.
void DeviceUtil_checkUIOrientation();
// The code to lay the interface out by, always 0 to 3 (flat or undecided: the last upright one).
int32_t DeviceUtil_getCurrentUIOrientation();
// Stores a sample in the five-sample history (newest last). The first sample fills the whole
// history and takes over the profile's code (DeviceUtil_checkUIOrientation); while the device
// lies flat the newest slot takes a sample along the upright code. Clears the translated flag.
void DeviceUtil_setupCurrentAccelometer(double x, double y, double z);
// The mean of the five stored samples, in one process-wide record the next call overwrites.
const t_accelerometerData& DeviceUtil_getCurrentAccelerometer();
// A tilt angle worked out from the newest history, shared by the labels of one frame.
bool DeviceUtil_checkIfAccelDataTranslated();
void DeviceUtil_setTranslatedAccelData(float angle);
float DeviceUtil_getTranslatedAccelData();

// Back to the start-of-program values (tests): codes 2, no sample yet, device type and
// language unset.
void DeviceUtil_reset();

// --- sound ------------------------------------------------------------------------------------

// Through the sound manager when it exists; nothing otherwise.
void pauseSound();
void unpauseSound();

// --- service hooks: nothing on this platform --------------------------------------------------

bool isPlayerLoggedOnToGameCenter();  // false
void authenticateLocalPlayer();
void ifFinishedAuthPlayer(bool done);
void setAuthing(bool on);
bool getAuthing();  // false
void syncHiScore();
void showLoadingIndicator();
void stopLoadingIndicator();
std::string getGameCenterID();  // empty

bool iCloud_isSyncingDone();    // false
bool iCloud_isSaveFileExist();  // false
void iCloud_updateSaveData(const std::string& text);
std::string iCloud_getSaveDataString();  // empty
void iCloud_forceSyncingAgain();

void changeUIViewOrientation();

void testFlight_openFeedback();
void testFlight_addCheckPoint(const char* name);
void testFlight_addCheckPointFinishZone(uint32_t zone);
void testFlight_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void checkMemoryUsage(const char* tag);

void flurry_addCheckPoint(const char* event);
void flurry_addCheckPointWithParamString(const char* event, const char* key, const char* value);
void flurry_addCheckPointWithParamFloat(const char* event, const char* key, float value);
void flurry_addCheckPointWithParamInt(const char* event, const char* key, int64_t value);
void flurry_addCheckPointWithParam2Int(const char* event, const char* key1, int64_t value1, const char* key2,
                                       int64_t value2);

void rating_didSignificantStuff();

std::string getVersion();  // "1.0"
