/*
 * Checks the process-wide device state: language, device type, the averaged accelerometer and the
 * layout orientation derived from it, along with service hooks that give fixed answers. Samples
 * enter through UserPref, which first classifies the posture into its own code and then hands the
 * sample on to the history. The layout takes over only codes 0 to 3, so a flat or undecided
 * posture leaves the last upright one in force. The fixture deletes the profile and resets the
 * device after each test, so each one starts from the initial state.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/input/Accelerometer.h"
#include "src/app/DeviceUtil.h"
#include "src/app/UtilScreen.h"
#include "src/progress/UserPref.h"

namespace {

class Device : public ::testing::Test {
protected:
    void TearDown() override {
        // Deleting null does nothing, so tests that never created a profile need no check.
        delete UserPref::m_instance;
        platform::Accelerometer::instance().reset();
        DeviceUtil_reset();
    }
    // A sample as the profile receives it: classified first, then stored.
    static void sample(double x, double y, double z) { UserPref::Instance()->didAccelerate(x, y, z); }
};

TEST_F(Device, AFreshProcessRunsInLanguageSixWithoutTabletLayout) {
    EXPECT_EQ(getDeviceType(), -1);
    EXPECT_FALSE(isiPad());
    EXPECT_EQ(getLanguage(), "cn");
    EXPECT_EQ(getLanguageByID(), 6);
    EXPECT_EQ(getStringPackFilename(), "StringPack_cn");
}

// The table covers ids 0 to 6; anything above or below it falls back to English, and the string
// pack name follows the same code.
TEST_F(Device, LanguageCodesByIdAndEnglishOutsideTheTable) {
    const struct {
        int id;
        const char* code;
    } cases[] = {{0, "en"}, {1, "fr"}, {2, "it"}, {3, "de"},  {4, "es"},
                 {5, "jp"}, {6, "cn"}, {7, "en"}, {42, "en"}, {-2, "en"}};
    for (const auto& c : cases) {
        DeviceUtil_setLanguageID(c.id);
        EXPECT_EQ(getLanguage(), c.code) << c.id;
        EXPECT_EQ(getStringPackFilename(), std::string("StringPack_") + c.code);
    }
}

TEST_F(Device, OnlyDeviceTypeZeroIsATablet) {
    // -1 is the value before any type is set, and it counts as not a tablet as well.
    for (int type : {-1, 1, 2, 3}) {
        DeviceUtil_setDeviceType(type);
        EXPECT_FALSE(isiPad()) << type;
    }
    DeviceUtil_setDeviceType(0);
    EXPECT_TRUE(isiPad());
}

// The first sample is copied into the whole history. Otherwise the mean of x would start at 0.2 /
// 5 = 0.04 and creep up over five samples.
TEST_F(Device, TheFirstSampleFillsTheHistory) {
    sample(0.2, -0.9, 0.3);
    const t_accelerometerData& mean = DeviceUtil_getCurrentAccelerometer();
    EXPECT_DOUBLE_EQ(mean.x, 0.2);
    EXPECT_DOUBLE_EQ(mean.y, -0.9);
    EXPECT_DOUBLE_EQ(mean.z, 0.3);
}

TEST_F(Device, TheMeanCoversTheFiveNewestSamples) {
    sample(0, -1, 0);
    // Five samples push the initial 0 out of the history: 1.45 / 5 = 0.29. The sixth below drops
    // the 0.1 and gives 1.8 / 5 = 0.36.
    for (double x : {0.1, 0.2, 0.3, 0.4, 0.45}) sample(x, -1, 0);
    EXPECT_NEAR(DeviceUtil_getCurrentAccelerometer().x, (0.1 + 0.2 + 0.3 + 0.4 + 0.45) / 5, 1e-12);
    sample(0.45, -1, 0);
    EXPECT_NEAR(DeviceUtil_getCurrentAccelerometer().x, (0.2 + 0.3 + 0.4 + 0.45 + 0.45) / 5, 1e-12);
}

TEST_F(Device, HeldFlatAfterOrientationThreeKeepsThreeAndFeedsPlusY) {
    sample(0, 1, 0);  // code 3
    EXPECT_EQ(DeviceUtil_getCurrentUIOrientation(), 3);
    // While flat, each sample is stored as a unit vector along the last upright direction, here
    // (0, 1, 0). Five of them replace the history, so the small tilt leaves no trace in the mean.
    for (int i = 0; i < 5; ++i) sample(0.1, 0.2, 0.95);  // face up, with a little tilt
    EXPECT_EQ(DeviceUtil_getCurrentUIOrientation(), 3);
    const t_accelerometerData& mean = DeviceUtil_getCurrentAccelerometer();
    EXPECT_DOUBLE_EQ(mean.x, 0);
    EXPECT_DOUBLE_EQ(mean.y, 1);
    EXPECT_DOUBLE_EQ(mean.z, 0);

    sample(-0.9, 0, 0.1);  // raised again, now code 2
    EXPECT_EQ(DeviceUtil_getCurrentUIOrientation(), 2);
    // Four stored (0, 1, 0) entries remain beside the new sample, so x is -0.9 / 5 = -0.18.
    EXPECT_DOUBLE_EQ(DeviceUtil_getCurrentAccelerometer().x, -0.9 / 5);
}

TEST_F(Device, FlatSamplesPointAlongTheUprightCode) {
    const struct {
        double x, y;
        int upright;
        double ex, ey;
    } cases[] = {{0.9, 0, 0, 1, 0}, {-0.9, 0, 2, -1, 0}, {0, -0.9, 1, 0, -1}, {0, 0.9, 3, 0, 1}};
    for (const auto& c : cases) {
        DeviceUtil_reset();
        sample(c.x, c.y, 0);
        ASSERT_EQ(DeviceUtil_getCurrentUIOrientation(), c.upright);
        // Five flat samples are needed to push the upright one out of the history.
        for (int i = 0; i < 5; ++i) sample(0, 0, -1);  // face down
        EXPECT_DOUBLE_EQ(DeviceUtil_getCurrentAccelerometer().x, c.ex) << c.upright;
        EXPECT_DOUBLE_EQ(DeviceUtil_getCurrentAccelerometer().y, c.ey) << c.upright;
    }
}

TEST_F(Device, AnUndecidedSampleKeepsThePreviousCode) {
    sample(0.8, 0, 0);
    ASSERT_EQ(DeviceUtil_getCurrentUIOrientation(), 0);
    // No axis dominates here. The profile records 6, but the layout ignores a code outside 0 to 3
    // and stays at 0.
    sample(0.3, 0.3, 0.3);  // code 6
    EXPECT_EQ(UserPref::m_instance->getOrientation(), 6);
    EXPECT_EQ(DeviceUtil_getCurrentUIOrientation(), 0);
}

TEST_F(Device, TheLayoutCodeStartsAtTwoAndIsAlwaysZeroToThree) {
    EXPECT_EQ(DeviceUtil_getCurrentUIOrientation(), 2);
    sample(0, 0, 1);  // flat from the start: the start code stays
    EXPECT_EQ(DeviceUtil_getCurrentUIOrientation(), 2);
    const double samples[][3] = {{0, 0, 1},       {0.6, 0, 0},  {0, 0, -1},
                                 {0.1, 0.1, 0.1}, {0, -0.7, 0}, {0, 0, 0.9}};
    // The range is checked after every sample, since a flat or undecided code leaking through
    // would show only until the next upright one.
    for (const auto& s : samples) {
        sample(s[0], s[1], s[2]);
        const int code = DeviceUtil_getCurrentUIOrientation();
        EXPECT_GE(code, 0);
        EXPECT_LE(code, 3);
    }
}

// The very first sample lays the interface out for the posture it shows, the upright phone
// too, although that is the profile's own starting code and so not a change to it.
TEST_F(Device, TheFirstSampleSetsTheLayoutCodeWhateverThePosture) {
    struct t_case {
        double x, y, z;
        int code;
    };
    const t_case cases[] = {
        {0, -1, 0, 1}, {0, 1, 0, 3}, {1, 0, 0, 0}, {-1, 0, 0, 2}, {0, 0, 1, 2},
    };
    for (const t_case& c : cases) {
        SCOPED_TRACE(c.code);
        DeviceUtil_reset();
        // The profile remembers its own last code, so resetting the device alone would not make
        // the next sample a first one.
        delete UserPref::m_instance;
        sample(c.x, c.y, c.z);
        EXPECT_EQ(DeviceUtil_getCurrentUIOrientation(), c.code);
    }
}

// With no profile there is no code to read, so the check leaves the start value of 2.
TEST_F(Device, WithoutAProfileTheOrientationIsNotTakenOver) {
    DeviceUtil_checkUIOrientation();
    EXPECT_EQ(DeviceUtil_getCurrentUIOrientation(), 2);
}

TEST_F(Device, TheTranslatedAngleLastsUntilTheNextSample) {
    sample(0, -1, 0);
    EXPECT_FALSE(DeviceUtil_checkIfAccelDataTranslated());
    DeviceUtil_setTranslatedAccelData(12.5f);
    EXPECT_TRUE(DeviceUtil_checkIfAccelDataTranslated());
    EXPECT_EQ(DeviceUtil_getTranslatedAccelData(), 12.5f);
    // A new sample clears only the flag. The old angle stays readable, so a reader must ask the
    // flag before using it.
    sample(0, -1, 0);
    EXPECT_FALSE(DeviceUtil_checkIfAccelDataTranslated());
    EXPECT_EQ(DeviceUtil_getTranslatedAccelData(), 12.5f);
}

TEST_F(Device, LayoutAnglesFollowTheOrientation) {
    const struct {
        double x, y;
        float angle;
        bool first, second;
    } cases[] = {{0.9, 0, 180, true, true},
                 {0, -0.9, -90, false, false},
                 {-0.9, 0, 0, true, false},
                 {0, 0.9, 90, false, true}};
    for (const auto& c : cases) {
        // There is no reset between the rows: the layout code follows the newest sample at once,
        // while the mean lags behind.
        sample(c.x, c.y, 0);
        // Preset to the opposite of the expected value, so a flag that is never written fails the
        // test.
        bool first = !c.first;
        bool second = !c.second;
        EXPECT_EQ(Util::getOrientationAngle(&first, &second), c.angle);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
        EXPECT_EQ(Util::getOrientationAngle(), c.angle);  // flags are optional
    }
}

// These hooks report no login, no cloud save and empty strings, so callers take their offline
// paths.
TEST(ServiceHooks, AnswerNothing) {
    EXPECT_FALSE(isPlayerLoggedOnToGameCenter());
    EXPECT_FALSE(getAuthing());
    EXPECT_EQ(getGameCenterID(), "");
    EXPECT_FALSE(iCloud_isSyncingDone());
    EXPECT_FALSE(iCloud_isSaveFileExist());
    EXPECT_EQ(iCloud_getSaveDataString(), "");
    EXPECT_EQ(getVersion(), "1.0");
    // The sound wrappers are safe before the sound manager exists.
    pauseSound();
    unpauseSound();
}

}  // namespace
