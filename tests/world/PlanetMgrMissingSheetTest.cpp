// A bundle without the planet sheet: the field still stands on a sheet of its own, whose picture
// stays alive as long as the field does, and the field goes without harm.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/files/FileUtils.h"
#include "platform/render/SpriteSheet.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "src/app/UtilSeed.h"
#include "src/world/PlanetDataContainer.h"
#include "src/world/PlanetMgr.h"
#include "tests/files/TempFolder.h"

namespace {

TEST(PlanetMgrMissingSheet, TheStandInSheetKeepsItsPictureUntilTheFieldGoes) {
    TempFolder bundle;
    // Only the planet data: no sheet, no pictures.
    std::filesystem::copy_file(MORVALIND_ASSET_DIR "/outerplanet_enc.txt", bundle / "outerplanet_enc.txt");
    const std::string oldRoot = platform::FileUtils::instance().getAssetRoot();
    platform::FileUtils::instance().setAssetRoot(bundle.path());
    Util::setFixedSeed(77);

    platform::Node* parent = platform::Node::create();
    parent->retain();
    auto* mgr = new PlanetMgr();
    platform::Node* root = mgr->init(50000);
    ASSERT_NE(root, nullptr);
    parent->addChild(root, 1);
    // The frame ends: what was only autoreleased goes now.
    platform::AutoreleasePool::drain();

    auto* sheet = dynamic_cast<platform::SpriteSheet*>(root);
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->getTexture(), nullptr);
    EXPECT_EQ(sheet->getTexture()->getReferenceCount(), 1u) << "held by the sheet alone";
    EXPECT_FALSE(mgr->m_layout.empty()) << "the field is laid out all the same";

    delete mgr;
    parent->release();
    delete PlanetDataContainer::m_instance;
    platform::AutoreleasePool::drain();
    platform::TextureCache::instance().removeAll();
    Util::clearFixedSeed();
    platform::FileUtils::instance().setAssetRoot(oldRoot);
}

}  // namespace
