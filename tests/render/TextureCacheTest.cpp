// Textures and the texture cache: full-path keys, sweeping unused textures, reloading after a
// context loss, and the backend hook that frees GL names.
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "tests/render/RenderTestSupport.h"

using namespace platform;
using rendertest::gradient;
using rendertest::loggedLines;

namespace {

// Checks what the texture cache hands out, keeps, drops and reloads, using small generated
// pictures. They go in through addImage and are looked up by key; the cache holds a reference of
// its own, so removal ends a texture's life only if nobody else retains it. The cache is one
// shared instance, so tests that compare exact counts rely on it being empty at the start. The
// backend here records the names it is told to destroy, which shows which dying textures reach it.
class CountingBackend : public TextureBackend {
public:
    void destroy(Texture& texture) override { destroyed.push_back(texture.getName()); }
    std::vector<unsigned> destroyed;
};

}  // namespace

class TextureCacheTest : public rendertest::RenderFixture {
protected:
    TextureCache& cache = TextureCache::instance();
};

// A short name and its full path must lead to one entry, or the same picture would be decoded and
// stored twice.
TEST_F(TextureCacheTest, KeysAreFullAssetPaths) {
    ASSERT_TRUE(gradient(4, 2).writePng(path("a.png")));
    Texture* byName = cache.addImage("a.png");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(cache.keyForName("a.png"), path("a.png"));
    EXPECT_EQ(byName->getSourcePath(), path("a.png"));
    EXPECT_EQ(cache.addImage(path("a.png")), byName);
    EXPECT_EQ(cache.textureForKey(path("a.png")), byName);
    EXPECT_EQ(cache.textureForKey("a.png"), byName);
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_EQ(byName->getPixelsWide(), 4u);
    EXPECT_EQ(byName->getPixelsHigh(), 2u);
    EXPECT_EQ(byName->getContentSize(), Size(4, 2));
    EXPECT_EQ(byName->getPixels(), gradient(4, 2).getData());
}

TEST_F(TextureCacheTest, LookingUpDoesNotLoad) {
    ASSERT_TRUE(gradient(2, 2).writePng(path("b.png")));
    // The file exists, so null shows that a lookup searches the cache without falling back to the
    // disk.
    EXPECT_EQ(cache.textureForKey("b.png"), nullptr);
    EXPECT_EQ(cache.count(), 0u);
}

TEST_F(TextureCacheTest, MissingOrBrokenPicturesAnswerNull) {
    writeText("junk.png", "not a picture");
    EXPECT_EQ(loggedLines([&] { EXPECT_EQ(cache.addImage("nothing.png"), nullptr); }), 1);
    EXPECT_EQ(loggedLines([&] { EXPECT_EQ(cache.addImage("junk.png"), nullptr); }), 1);
    EXPECT_EQ(cache.count(), 0u);
}

TEST_F(TextureCacheTest, ABrokenPictureAskedForAgainIsReportedOnceUntilItsNameIsDropped) {
    writeText("junk.png", "not a picture");
    // Two sheets of one scene naming the same broken picture.
    EXPECT_EQ(loggedLines([&] {
                  EXPECT_EQ(cache.addImage("junk.png"), nullptr);
                  // The second request still answers null but adds no log line, as the failure is
                  // remembered by name.
                  EXPECT_EQ(cache.addImage("junk.png"), nullptr);
              }),
              1);
    // Mended and asked for anew, as a scene built again after its sheets were let go does.
    ASSERT_TRUE(gradient(2, 2).writePng(path("junk.png")));
    // No texture is stored under this name, yet the removal matters: it clears the remembered
    // failure, so the next request reads the mended file.
    cache.removeTextureForKey("junk.png");
    EXPECT_NE(cache.addImage("junk.png"), nullptr);
}

TEST_F(TextureCacheTest, RemoveUnusedDropsOnlyTexturesNothingElseHolds) {
    for (const char* n : {"held.png", "sprite.png", "loose.png"})
        ASSERT_TRUE(gradient(2, 2).writePng(path(n)));
    Texture* held = cache.addImage("held.png");
    held->retain();
    Sprite* sprite = Sprite::create("sprite.png");
    ASSERT_NE(sprite, nullptr);
    sprite->retain();
    cache.addImage("loose.png");
    // Draining lets go of references still waiting in the pool, which would count as holders.
    // Afterwards the test's retain is the sprite's only one, so the single release further down
    // destroys it and ends its hold on the texture.
    AutoreleasePool::drain();

    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey("held.png"), held);
    EXPECT_NE(cache.textureForKey("sprite.png"), nullptr);
    EXPECT_EQ(cache.textureForKey("loose.png"), nullptr);

    // Once its holders let go, the next sweep takes it.
    sprite->release();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey("sprite.png"), nullptr);
    EXPECT_EQ(cache.textureForKey("held.png"), held);
    held->release();
}

TEST_F(TextureCacheTest, RemovingByObjectOrNameKeepsTexturesOthersHold) {
    ASSERT_TRUE(gradient(2, 2).writePng(path("c.png")));
    ASSERT_TRUE(gradient(2, 2).writePng(path("d.png")));
    Texture* c = cache.addImage("c.png");
    c->retain();
    cache.addImage("d.png");
    AutoreleasePool::drain();
    cache.removeTexture(c);
    cache.removeTextureForKey("d.png");
    cache.removeTextureForKey("never-loaded.png");
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(c->getReferenceCount(), 1u);  // still alive for its holder
    EXPECT_EQ(c->getPixelsWide(), 2u);
    // Loading the name again makes a new object.
    Texture* again = cache.addImage("c.png");
    // The old object is still retained here, so its address cannot have been reused and comparing
    // pointers is reliable.
    EXPECT_NE(again, c);
    c->release();
}

TEST_F(TextureCacheTest, ReloadAllRedecodesIntoTheSameObjectsAndNotifies) {
    ASSERT_TRUE(gradient(4, 4, 1).writePng(path("r.png")));
    ASSERT_TRUE(gradient(2, 2, 1).writePvr(path("r.pvr")));
    Texture* png = cache.addImage("r.png");
    Texture* pvr = cache.addImage("r.pvr");
    Texture* memory = cache.addImage(gradient(3, 3), "generated");
    // Stands in for an upload: each texture gets a name and stops asking for one, so the
    // needsUpload checks after the reload pass only if the flag was set again.
    png->markUploaded(5);
    pvr->markUploaded(6);
    memory->markUploaded(7);
    EXPECT_FALSE(png->needsUpload());

    // The files change on disk (a new size too), as after an update of the bundle.
    ASSERT_TRUE(gradient(8, 2, 9).writePng(path("r.png")));
    ASSERT_TRUE(gradient(2, 2, 9).writePvr(path("r.pvr")));
    std::vector<std::string> order;
    cache.addReloadHandler([&] { order.push_back("first"); });
    int second = cache.addReloadHandler([&] { order.push_back("second"); });
    cache.addReloadHandler([&] { order.push_back("third"); });
    cache.removeReloadHandler(second);

    // The result counts textures decoded again from files, here r.png and r.pvr. The generated one
    // has no file and is not counted; it keeps its pixels but must still be uploaded again.
    EXPECT_EQ(cache.reloadAllTextures(), 2u);
    EXPECT_EQ(cache.textureForKey("r.png"), png);
    EXPECT_EQ(cache.textureForKey("r.pvr"), pvr);
    EXPECT_EQ(png->getPixels(), gradient(8, 2, 9).getData());
    EXPECT_EQ(png->getPixelsWide(), 8u);
    EXPECT_EQ(pvr->getPixels(), gradient(2, 2, 9).getData());
    EXPECT_EQ(memory->getPixels(), gradient(3, 3).getData());
    for (Texture* t : {png, pvr, memory}) EXPECT_TRUE(t->needsUpload());
    EXPECT_EQ(png->getName(), 5u);  // the backend decides whether the name survives
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));
}

TEST_F(TextureCacheTest, AFailedReloadKeepsThePixels) {
    ASSERT_TRUE(gradient(2, 2).writePng(path("gone.png")));
    Texture* t = cache.addImage("gone.png");
    std::filesystem::remove(path("gone.png"));
    // A failed reload logs one line and is left out of the count.
    EXPECT_EQ(loggedLines([&] { EXPECT_EQ(cache.reloadAllTextures(), 0u); }), 1);
    EXPECT_EQ(t->getPixels(), gradient(2, 2).getData());
}

TEST_F(TextureCacheTest, ParametersDefaultToLinearClampAndCountChanges) {
    Texture* t = cache.addImage(gradient(2, 2), "p");
    EXPECT_EQ(t->getTexParameters(), (TexParams{0x2601, 0x2601, 0x812F, 0x812F}));
    unsigned before = t->getParamsGeneration();
    t->setTexParameters({TexParams::kLinear, TexParams::kLinear, TexParams::kRepeat, TexParams::kRepeat});
    EXPECT_EQ(t->getTexParameters().wrapS, 0x2901u);
    EXPECT_EQ(t->getParamsGeneration(), before + 1);
    // Switching to alias filtering must leave the wrap modes alone, so the repeat set above
    // survives it.
    t->setAliasTexParameters();
    EXPECT_EQ(t->getTexParameters().minFilter, 0x2600u);
    EXPECT_EQ(t->getTexParameters().wrapT, 0x2901u);
}

TEST_F(TextureCacheTest, BackendFreesTheNameOfADyingTextureOnly) {
    CountingBackend backend;
    Texture::setBackend(&backend);
    Texture* named = cache.addImage(gradient(2, 2), "named");
    Texture* unnamed = cache.addImage(gradient(2, 2), "unnamed");
    Texture* lost = cache.addImage(gradient(2, 2), "lost");
    // The three textures die with different histories: one has a name, one was never uploaded and
    // one has forgotten its name. Only 42 may reach the backend.
    named->markUploaded(42);
    (void)unnamed;
    lost->markUploaded(43);
    lost->forgetName();  // its context is gone: nothing to free
    // A texture is destroyed when its last reference goes, so those of the cache and the pool are
    // dropped before the recorded names are read.
    cache.removeAll();
    AutoreleasePool::drain();
    EXPECT_EQ(backend.destroyed, std::vector<unsigned>{42});
}
