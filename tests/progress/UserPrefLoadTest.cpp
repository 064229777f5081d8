// Loading, versions, invalid rows and bad save files.
#include <filesystem>
#include <random>

#include "tests/progress/ProfileFixture.h"

namespace {

using Profile = ProfileTest;

// With no save file there, load() fills the profile from the default table and writes it out at
// once, without waiting for a change. The comparison is with the whole encoded text, so it pins
// the order of the rows as well as their values.
TEST_F(Profile, AFirstStartWritesTheFiftySevenDefaultRows) {
    UserPref* profile = load();
    ASSERT_TRUE(saveExists());
    EXPECT_EQ(savedBytes(), Base64Enc::encode(kFirstStartText));
    EXPECT_EQ(savedBytes().find('\n'), std::string::npos);  // one scrambled line
    EXPECT_EQ(rowsOf(savedText()).size(), 57u);

    EXPECT_EQ(profile->getGameMode(), GAME_MODE_CASUAL);
    EXPECT_EQ(profile->getMusicVol(), 100u);
    EXPECT_EQ(profile->getEffectVol(), 100u);
    EXPECT_EQ(profile->getIntUserPref(UP_USER_PREF_VERSION), 2u);
    // Zone 0 stands for no saved checkpoint.
    EXPECT_EQ(profile->getCheckpoint().zone, 0);
    EXPECT_FALSE(profile->getIsDoneTutorialZone());
}

// The file holds the whole table at the current version, so loading has nothing to add or migrate
// and must leave the bytes alone. The second argument of each replace has to equal the length of
// the searched text, 9 for "hiscore,0"; a wrong count would cut into the next row or leave a piece
// behind.
TEST_F(Profile, ACompleteCurrentProfileIsReadAndNotRewritten) {
    std::string text = kFirstStartText;
    text.replace(text.find("hiscore,0"), 9, "hiscore,4321");
    text.replace(text.find("user_game_mode,0"), 16, "user_game_mode,1");
    text.replace(text.find("control_type,0"), 14, "control_type,1");
    // The leading line feed ties the search to the start of a row; without it the text could also
    // match the end of the casual_saved_zone row.
    text.replace(text.find("\nsaved_zone,0"), 13, "\nsaved_zone,5");
    writeSave(text);
    const std::string before = savedBytes();

    UserPref* profile = load();
    EXPECT_EQ(savedBytes(), before);
    EXPECT_EQ(profile->getIntUserPref(UP_HISCORE), 4321u);
    EXPECT_EQ(profile->getGameMode(), GAME_MODE_ADVANCED);
    EXPECT_EQ(profile->getControlType(), 1);
    EXPECT_EQ(profile->getCheckpoint().zone, 5);  // the advanced checkpoint
}

// The mode is switched before the counter changes, so the babies are counted under the plain key
// and not its casual twin. After reload() the same key is read in the same mode, which itself had
// to survive the restart.
TEST_F(Profile, ValuesSurviveARestart) {
    UserPref* profile = load();
    profile->switchGameMode(GAME_MODE_ADVANCED);
    profile->checkAndAdditionGeneric(UP_RELEASED_BABIES_CNT, 250, false);
    profile->setNewPlayTime(725);
    profile = reload();
    EXPECT_EQ(profile->getGameMode(), GAME_MODE_ADVANCED);
    EXPECT_EQ(profile->getIntUserPref(UP_RELEASED_BABIES_CNT), 250u);
    EXPECT_EQ(profile->getInt64UserPref(UP_PLAYING_TIME), 725u);
}

// Version 1 is one step away from the current 2, so the stored values stay. Two rows are put back
// to 0 all the same, played_tutorial_zone and jumpout_flag, while jump_first_time keeps its 1. The
// upgraded profile is written during the load, with the new version number and the missing rows
// filled in.
TEST_F(Profile, ASmallVersionChangeKeepsValuesButReplaysTheTutorial) {
    writeSave(
        "user_pref_version,1\n"
        "hiscore,900\n"
        "played_tutorial_zone,1\n"
        "jumpout_flag,1\n"
        "jump_first_time,1\n");
    ::testing::internal::CaptureStdout();
    UserPref* profile = load();
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("UserPref:: small change 1"), std::string::npos);
    EXPECT_EQ(profile->getIntUserPref(UP_HISCORE), 900u);
    EXPECT_EQ(profile->getIntUserPref(UP_PLAYED_TUTORIAL_ZONE), 0u);
    EXPECT_EQ(profile->getIntUserPref(UP_JUMPOUT_FLAG), 0u);
    EXPECT_TRUE(profile->getIsJumpFirstTimeDone());
    const std::string text = savedText();
    EXPECT_EQ(valueIn(text, "user_pref_version"), "2");
    EXPECT_EQ(valueIn(text, "hiscore"), "900");
    EXPECT_EQ(rowsOf(text).size(), 57u);
    // The rows of the file come first, in their order; the missing ones follow in table order.
    EXPECT_EQ(rowsOf(text)[1][0], "hiscore");
    // The five rows of the file take places 0 to 4, so place 5 holds the first row added: the
    // earliest key of the table that the file lacked.
    EXPECT_EQ(rowsOf(text)[5][0], "user_pref_timestamp");
}

TEST_F(Profile, ABigVersionChangeRestoresEveryDefault) {
    // 52 and -48 both lie 50 away from the current version 2, one above it and one below, so
    // distance counts in both directions. 50 is already a big change, where the 1 of the test
    // before is a small one.
    for (const char* version : {"52", "-48", "99999"}) {
        writeSave(std::string("user_pref_version,") + version +
                  "\nhiscore,900\nuser_game_mode,1\nmusic_vol,0\n");
        ::testing::internal::CaptureStdout();
        UserPref* profile = reload();
        EXPECT_NE(::testing::internal::GetCapturedStdout().find("UserPref:: big change"), std::string::npos)
            << version;
        EXPECT_EQ(profile->getIntUserPref(UP_HISCORE), 0u);
        EXPECT_EQ(profile->getMusicVol(), 100u);
        EXPECT_EQ(profile->getGameMode(), GAME_MODE_CASUAL);
        const std::string text = savedText();
        EXPECT_EQ(valueIn(text, "user_pref_version"), "2");
        EXPECT_EQ(valueIn(text, "hiscore"), "0");
        EXPECT_EQ(rowsOf(text).size(), 57u);
    }
}

TEST_F(Profile, KeysAreReadInAnyCaseAndWrittenBackInLowerCase) {
    std::string text = kFirstStartText;
    text.replace(text.find("hiscore,0"), 9, "HISCORE,55");
    text.replace(text.find("music_vol,100"), 13, "Music_Vol,0");
    writeSave(text);
    UserPref* profile = load();
    EXPECT_EQ(profile->getIntUserPref(UP_HISCORE), 55u);
    // The lookup by name ignores case too, whatever the spelling in the file or in the call.
    EXPECT_EQ(profile->getIntUserPref("HiScore"), 55u);
    EXPECT_EQ(profile->getMusicVol(), 0u);
    profile->flipEffectVol();  // any change writes the file
    const std::string saved = savedText();
    // The line feeds on both sides make this match a whole row; a casual_hiscore row could not
    // satisfy it.
    EXPECT_NE(saved.find("\nhiscore,55\n"), std::string::npos);
    EXPECT_NE(saved.find("\nmusic_vol,0\n"), std::string::npos);
    // The row was renamed in place, not joined by a second one in lower case.
    EXPECT_EQ(saved.find("HISCORE"), std::string::npos);
}

// A row needs a known key and at least two fields to be kept. The dropped hiscore row leaves its
// key missing, so the default row is added for it like for the other absent keys.
TEST_F(Profile, UnknownKeysAndShortRowsAreDroppedExtraFieldsKept) {
    writeSave(
        "user_pref_version,2\n"
        "no_such_key,5\n"
        "hiscore\n"
        "hiscore_babies,77,extra\n"
        "monster_kill,12\n"
        "monster_kill,99\n");
    UserPref* profile = load();
    EXPECT_EQ(profile->getIntUserPref(UP_HISCORE), 0u);        // the one-field row was dropped
    EXPECT_EQ(profile->getIntUserPref(UP_MONSTER_KILL), 12u);  // the first of duplicates
    const auto rows = rowsOf(savedText());
    // Four of the six rows in the file are kept and they cover three keys, so 57 - 3 = 54 defaults
    // are added: 4 + 54 = 58.
    EXPECT_EQ(rows.size(), 58u);  // 57 keys and the duplicate
    EXPECT_EQ(rows[0], (std::vector<std::string>{"user_pref_version", "2"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"hiscore_babies", "77", "extra"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"monster_kill", "12"}));
    EXPECT_EQ(rows[3], (std::vector<std::string>{"monster_kill", "99"}));
    for (const auto& row : rows) EXPECT_NE(row[0], "no_such_key");
}

// A value that does not parse neither stops the load nor raises an error; it reads as 0.
TEST_F(Profile, ValuesThatAreNotNumbersReadAsZero) {
    std::string text = kFirstStartText;
    text.replace(text.find("hiscore,0"), 9, "hiscore,lots");
    writeSave(text);
    EXPECT_EQ(load()->getIntUserPref(UP_HISCORE), 0u);
}

// A damaged save keeps every row that still reads; one of which nothing reads is kept aside
// before the defaults replace it.
TEST_F(Profile, DamagedSaveFilesKeepWhatStillReads) {
    std::string earned = kFirstStartText;
    earned.replace(earned.find("\nhiscore,0"), 10, "\nhiscore,123456");
    const std::string good = Base64Enc::encode(earned);
    // The searched text is 15 characters long, so adding 16 to its position gives the number of
    // bytes up to and including the line feed that ends the row.
    const size_t hiscoreEnd = earned.find("\nhiscore,123456") + 16;  // its line feed included
    // The fixed seed gives the same 300 bytes on every run, so a failure can be repeated.
    std::mt19937 random(5);
    std::string garbage(300, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    std::string noFinalLineFeed = earned;
    noFinalLineFeed.pop_back();
    std::string crlf;
    for (char c : earned) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);

    // The cuts count in groups of four encoded characters for three bytes of text. Masking with ~3
    // rounds down to a whole group. The third cut rounds hiscoreEnd up to whole groups and adds
    // one stray character: for 40 bytes, 42 / 3 * 4 + 1 = 57. The high score row ends before each
    // cut and before the changed byte, so it must still be read.
    const struct {
        const char* what;
        std::string bytes;
        uint32_t hiscore;  // 0: nothing could be read
    } cases[] = {
        {"cut in the middle of a group", good.substr(0, good.size() / 2 + 1), 123456},
        {"cut after a group", good.substr(0, (good.size() / 2) & ~size_t(3)), 123456},
        {"cut right after the high score", good.substr(0, (hiscoreEnd + 2) / 3 * 4 + 1), 123456},
        {"a byte changed past the high score", std::string(good).replace(good.size() * 2 / 3, 1, "!"),
         123456},
        {"a comment of non-ASCII bytes", Base64Enc::encode("# \xc3\xa9tat \xff\n" + earned), 123456},
        {"no final line feed", Base64Enc::encode(noFinalLineFeed), 123456},
        {"line ends of a carriage return and a line feed", Base64Enc::encode(crlf), 123456},
        {"random bytes", garbage, 0},
        {"plain text, not scrambled", "hiscore,900\nuser_pref_version,2\n", 0},
        {"a NUL early on", good.substr(0, 8) + std::string(1, '\0') + good.substr(8), 0},
    };
    for (const auto& c : cases) {
        // The copy of the case before has to go: a later unreadable save gets another name while
        // this one is taken, and the checks below would look at the old copy.
        std::filesystem::remove(savePath() + ".unreadable");
        writeBytes(savePath(), c.bytes);
        UserPref* profile = reload();
        EXPECT_EQ(profile->getIntUserPref(UP_HISCORE), c.hiscore) << c.what;
        EXPECT_EQ(profile->m_rows.size(), 57u) << c.what;
        // The rows that read were written back whole: they survive the next start too.
        EXPECT_EQ(rowsOf(savedText()).size(), 57u) << c.what;
        profile = reload();
        EXPECT_EQ(profile->getIntUserPref(UP_HISCORE), c.hiscore) << c.what;
        EXPECT_EQ(profile->getIntUserPref(UP_USER_PREF_VERSION), 2u) << c.what;

        // Each case that can be read carries 123456, so a high score other than 0 also tells that
        // rows were read and the save was repaired with no copy made.
        if (c.hiscore != 0) {
            EXPECT_FALSE(std::filesystem::exists(savePath() + ".unreadable")) << c.what;
        } else {
            EXPECT_EQ(readBytes(savePath() + ".unreadable"), c.bytes) << c.what;
            EXPECT_EQ(savedBytes(), Base64Enc::encode(kFirstStartText)) << c.what;
        }
    }
}

TEST_F(Profile, AnUnreadableSaveIsKeptAsideWithOneLogLine) {
    writeBytes(savePath(), "not a profile at all");
    ::testing::internal::CaptureStdout();
    load();
    const std::string log = ::testing::internal::GetCapturedStdout();
    // The message names the full path of the copy, so a player's file can be found again from the
    // log alone.
    const std::string line = "UserPref:: unreadable save file kept as " + savePath() + ".unreadable\n";
    EXPECT_NE(log.find(line), std::string::npos) << log;
    EXPECT_EQ(readBytes(savePath() + ".unreadable"), "not a profile at all");

    // A second unreadable save does not replace the first one kept.
    writeBytes(savePath(), "garbage again");
    // The first load has already put the defaults in place of the bad save, so this is a new
    // unreadable file. Its copy gets the suffix -2, as the plain name is taken.
    reload();
    EXPECT_EQ(readBytes(savePath() + ".unreadable"), "not a profile at all");
    EXPECT_EQ(readBytes(savePath() + ".unreadable-2"), "garbage again");
}

// A file of nothing but blanks and line ends has no content to lose. Listing the whole folder
// shows that no copy was made under any name.
TEST_F(Profile, EmptySavesAreReplacedWithoutKeepingAnything) {
    for (const std::string bytes : {"", "\n", " \r\n"}) {
        writeBytes(savePath(), bytes);
        reload();
        EXPECT_EQ(savedBytes(), Base64Enc::encode(kFirstStartText));
        EXPECT_EQ(m_dir.entries(), std::vector<std::string>{"dummy_user_pref.dat"});
    }
}

TEST_F(Profile, AMissingFolderEntryStartsFromDefaults) {
    ASSERT_FALSE(saveExists());
    UserPref* profile = load();
    EXPECT_EQ(profile->m_rows.size(), 57u);
    // Saving works from the rows held in memory, not from the file, so a save deleted during play
    // comes back complete with the next change.
    removeSave();
    // The next change rewrites the whole file.
    profile->flipMusicVol();
    EXPECT_EQ(rowsOf(savedText()).size(), 57u);
    EXPECT_EQ(valueIn(savedText(), "music_vol"), "0");
}

// The stored volumes run from 0 to 100 while the player takes 0 to 1, so 0 becomes 0.0 and the
// default 100 becomes 1.0.
TEST_F(Profile, LoadingBecomesTheAccelerometerReceiverAndAppliesTheVolumes) {
    std::string text = kFirstStartText;
    text.replace(text.find("sound_vol,100"), 13, "sound_vol,0");
    writeSave(text);
    UserPref* profile = load();
    EXPECT_EQ(platform::Accelerometer::instance().getDelegate(), profile);
    ASSERT_NE(SoundMgr::m_instance, nullptr);
    EXPECT_EQ(platform::AudioPlayer::instance().getEffectsVolume(), 0.0f);
    EXPECT_EQ(platform::AudioPlayer::instance().getBackgroundMusicVolume(), 1.0f);
    // The accelerometer holds a plain pointer to the profile. The destructor has to take it back,
    // or the next sample would go to a deleted object.
    delete UserPref::m_instance;
    EXPECT_EQ(platform::Accelerometer::instance().getDelegate(), nullptr);
}

}  // namespace
