/*
 * Starts the real program for a benchmark, drives it frame by frame and takes it down again. The
 * constructor prepares the folder, environment and optional GL context first, because nativeInit
 * runs against them and attaches the view through the hooks. From then on everything goes through
 * the shared director, whose renderer can be swapped between frames. A failed start leaves
 * m_started false, and the destructor undoes only as much as was set up.
 */
#include "bench/support/BenchProgram.h"

#include <stdlib.h>

#include <filesystem>

#include "platform/core/Director.h"
#include "platform/core/Scene.h"
#include "platform/files/FileUtils.h"
#include "platform/input/Accelerometer.h"
#include "src/app/GameScene.h"
#include "src/app/NativeInit.h"
#include "src/app/UtilSeed.h"
#include "src/app/ZoruGlobal.h"
#include "src/fx/SwarmRibbons.h"
#include "src/progress/UserPref.h"

namespace bench_program {

BenchProgram::BenchProgram(const t_options& options) {
    char pattern[] = "/tmp/morvalind-bench-XXXXXX";
    // Returning here leaves m_dir empty, which tells the destructor there is nothing to undo.
    if (mkdtemp(pattern) == nullptr) return;
    m_dir = std::string(pattern) + "/";
    // The final 0 keeps a value already in the environment, so a caller can choose other drivers.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("GALLIUM_DRIVER", "llvmpipe", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    if (options.gl) {
        m_context = platform::EglSurfacelessContext::create(480, 854);
        if (!m_context) return;
        m_gl = std::make_unique<platform::GLRenderer>(*m_context);
    }
    m_first = options.startDrawingGl && m_gl ? static_cast<platform::Renderer*>(m_gl.get()) : &m_recording;
    platform::FileUtils::instance().setAssetRoot(MORVALIND_ASSET_DIR "/");
    platform::FileUtils::instance().setWritablePath(m_dir);
    Util::setFixedSeed(options.seed);
    t_surfaceHooks hooks;
    // The hooks capture this, so the destructor has to replace them before the object goes.
    hooks.hasView = [this] { return m_attached; };
    hooks.attachView = [this](int, int) {
        m_attached = true;
        platform::Director::instance().setRenderer(m_first);
    };
    setSurfaceHooks(hooks);
    nativeInit(480, 854);
    for (int i = 0; i < 5; ++i) frame();
    UserPref::Instance()->setDoneTutorialZone();
    m_started = true;
}

BenchProgram::~BenchProgram() {
    if (m_dir.empty()) return;
    if (m_attached) {
        // The last frame goes to the recorder, not to GL, and runs an empty scene in place of the
        // game's before the program shuts down.
        drawInto(&m_recording);
        platform::Director::instance().replaceScene(platform::Scene::create());
        frame();
        nativeShutdown();
        setSurfaceHooks({});
        platform::Director::instance().setRenderer(nullptr);
        platform::Director::instance().end();
    }
    // The renderer was built on the context, so it goes first.
    m_gl.reset();
    m_context.reset();
    std::error_code ignored;
    // With an error code, a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(m_dir, ignored);
}

GameScene* BenchProgram::startGame(int frames) {
    if (!m_started) return nullptr;
    GameScene* scene = GameScene::create(false);
    if (scene == nullptr) return nullptr;
    platform::Director::instance().replaceScene(scene);
    // With frames at 0 the scene is returned before any frame has run with it.
    for (int i = 0; i < frames; ++i) frame();
    return scene;
}

void BenchProgram::frame() {
    platform::Accelerometer::instance().deliver(0, -1, 0);
    platform::Director::instance().mainLoop(1.0f / 60);
}

void BenchProgram::drawInto(platform::Renderer* renderer) {
    platform::Director::instance().setRenderer(renderer);
}

namespace {

class DiscardingRenderer : public platform::Renderer {
public:
    void drawQuads(platform::Texture*, platform::BlendFunc, const platform::Quad*, size_t) override {}
    void drawTriangleStrips(platform::Texture*, platform::BlendFunc, const platform::Vertex*, const uint16_t*,
                            size_t) override {}
    void drawCustom(platform::Node&, const platform::AffineTransform&) override {}
};

}  // namespace

int spendStrips() {
    static DiscardingRenderer discard;
    int strips = 0;
    for (SwarmRibbons* ribbons : {ZoruGlobal::m_ribbons, ZoruGlobal::m_lighting, ZoruGlobal::m_lighting2,
                                  ZoruGlobal::m_torpedoTrail}) {
        if (ribbons == nullptr) continue;
        // Counted before render() takes the strips; layers that do not exist are skipped.
        strips += ribbons->getStripCount();
        ribbons->render(discard, platform::AffineTransform::identity());
    }
    return strips;
}

}  // namespace bench_program
