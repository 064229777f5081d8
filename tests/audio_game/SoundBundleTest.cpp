// The sound manager's tables and the generated bundle must agree name for name: a renamed or
// missing file would only show as silence at play time.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "src/audio/SoundMgr.h"

namespace {

// "file KIND NAME" lines of the bundle's manifest, as "KIND NAME".
std::set<std::string> manifestFiles() {
    std::set<std::string> files;
    std::ifstream in(std::string(MORVALIND_ASSET_DIR) + "/manifest.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string tag, kind, name;
        if (fields >> tag >> kind && tag == "file" && std::getline(fields >> std::ws, name))
            files.insert(kind + " " + name);
    }
    return files;
}

TEST(SoundBundle, EveryFileTheSoundManagerNamesIsGenerated) {
    const std::set<std::string> files = manifestFiles();
    ASSERT_FALSE(files.empty()) << "no manifest in " << MORVALIND_ASSET_DIR;
    SoundMgr names;
    for (int i = 0; i < MUSIC_TYPE_COUNT; ++i)
        EXPECT_TRUE(files.count("music " + names.getMusicFile(i)))
            << "music " << i << ": " << names.getMusicFile(i);
    for (int i = 0; i < SFX_TYPE_COUNT; ++i)
        EXPECT_TRUE(files.count("sound " + names.getEffectFile(i)))
            << "effect " << i << ": " << names.getEffectFile(i);
    for (int i = 0; i < UI_SFX_TYPE_COUNT; ++i)
        EXPECT_TRUE(files.count("sound " + names.getUIEffectFile(i)))
            << "ui " << i << ": " << names.getUIEffectFile(i);
}

}  // namespace
