// Shared by the bundle tests: the generated bundle's manifest (read once), pictures decoded
// straight from the bundle, and a fixture that points the file layer at the bundle and empties
// the frame and texture caches afterwards.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/files/FileUtils.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Image.h"
#include "platform/render/TextureCache.h"
#include "tools/assetgen/Manifest.h"

inline const std::string kBundle = MORVALIND_ASSET_DIR "/";

inline std::string readBundleFile(const std::string& name) {
    std::ifstream in(kBundle + name, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

inline bool decodeBundlePicture(const std::string& name, platform::Image& image) {
    const std::string bytes = readBundleFile(name);
    return !bytes.empty() && image.initWithData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

inline bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

inline bool isHdName(const std::string& name) {
    return name.find("-hd.") != std::string::npos;
}

// "a.plist" -> "a-hd.plist".
inline std::string hdTwin(const std::string& name) {
    const size_t dot = name.find_last_of('.');
    return name.substr(0, dot) + "-hd" + name.substr(dot);
}

inline bool isPowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

class BundleTest : public ::testing::Test {
protected:
    static const assetgen::Manifest& manifest() {
        static assetgen::Manifest m;
        static const bool ok = m.read(kBundle + "manifest.txt");
        EXPECT_TRUE(ok) << "no readable manifest in " << kBundle;
        return m;
    }

    void SetUp() override {
        m_oldRoot = platform::FileUtils::instance().getAssetRoot();
        platform::FileUtils::instance().setAssetRoot(kBundle);
        ASSERT_FALSE(manifest().files().empty());
    }
    void TearDown() override {
        platform::FrameCache::instance().removeAll();
        platform::TextureCache::instance().removeAll();
        platform::FileUtils::instance().setAssetRoot(m_oldRoot);
    }

    // A frame of a sheet by name; its name is empty when absent.
    static assetgen::t_frameEntry frameOf(const std::string& plist, const std::string& name) {
        for (const auto& f : manifest().sheet(plist).frames)
            if (f.name == name) return f;
        return {};
    }

private:
    std::string m_oldRoot;
};
