// Shared fixture of the texture and sprite tests: a scratch asset folder set as the bundle,
// picture and frame-list writers, and a TearDown that empties every cache the tests touch.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/ActionManager.h"
#include "platform/core/Ref.h"
#include "platform/files/FileUtils.h"
#include "platform/render/Animation.h"
#include "platform/render/FrameCache.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "tests/files/TempFolder.h"

namespace rendertest {

// A w x h picture whose every pixel is distinct: r = x, g = y, b = seed, a = 255 - x.
inline platform::Image gradient(unsigned w, unsigned h, uint8_t seed = 7) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = seed;
            p[3] = uint8_t(255 - x);
        }
    return platform::Image(w, h, std::move(px));
}

// One frame entry of our frame-list format.
struct t_frameEntry {
    std::string name;
    int x, y, w, h;
};

inline std::string frameList(const std::vector<t_frameEntry>& frames, const std::string& texture) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "<key>frames</key>\n<dict>\n";
    for (const auto& f : frames) {
        s += "<key>" + f.name + "</key>\n<dict>";
        s += "<key>x</key><integer>" + std::to_string(f.x) + "</integer>";
        s += "<key>y</key><integer>" + std::to_string(f.y) + "</integer>";
        s += "<key>w</key><integer>" + std::to_string(f.w) + "</integer>";
        s += "<key>h</key><integer>" + std::to_string(f.h) + "</integer>";
        s += "<key>offsetX</key><real>0</real><key>offsetY</key><real>0</real>";
        s += "<key>sourceW</key><integer>" + std::to_string(f.w) + "</integer>";
        s += "<key>sourceH</key><integer>" + std::to_string(f.h) + "</integer>";
        s += "<key>rotated</key><false/></dict>\n";
    }
    s += "</dict>\n<key>metadata</key>\n<dict><key>format</key><integer>1</integer>"
         "<key>texture</key><string>" +
         texture + "</string></dict>\n</dict>\n</plist>\n";
    return s;
}

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = makeScratchFolder("render");
        ASSERT_FALSE(m_dir.empty()) << "no scratch folder";
        m_oldRoot = platform::FileUtils::instance().getAssetRoot();
        platform::FileUtils::instance().setAssetRoot(m_dir);
    }

    void TearDown() override {
        platform::ActionManager::instance().removeAllActions();
        platform::AutoreleasePool::drain();
        platform::AnimationCache::instance().removeAll();
        platform::FrameCache::instance().removeAll();
        platform::TextureCache::instance().removeAll();
        platform::AutoreleasePool::drain();
        platform::Texture::setBackend(nullptr);
        platform::FileUtils::instance().setAssetRoot(m_oldRoot);
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    // Full path of a file in the scratch bundle.
    std::string path(const std::string& name) const { return m_dir + name; }

    void writeText(const std::string& name, const std::string& text) const {
        std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
        out << text;
    }

    void writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    std::string m_dir;
    std::string m_oldRoot;
};

// Runs f with standard output captured and answers how many lines it logged.
template <class F>
int loggedLines(F&& f) {
    ::testing::internal::CaptureStdout();
    f();
    std::string out = ::testing::internal::GetCapturedStdout();
    int lines = 0;
    for (char c : out) lines += c == '\n';
    return lines;
}

}  // namespace rendertest
