// The program as the game benchmarks run it: started over the generated asset bundle with a
// scratch profile folder (removed at the end), on an off-screen GL context when asked, with a
// profile that has played the tutorial zone, so a game scene built as the main menu builds it
// starts in zone 1. Frames are drawn into the recording renderer until told otherwise.
#pragma once

#include <memory>
#include <string>

#include "platform/gl/EglSurfacelessContext.h"
#include "platform/gl/GLRenderer.h"
#include "platform/render/RecordingRenderer.h"

class GameScene;

namespace bench_program {

struct t_options {
    long seed = 7;
    bool gl = false;              // make an off-screen GL context and its renderer
    bool startDrawingGl = false;  // draw with GL from the first frame on
};

class BenchProgram {
public:
    explicit BenchProgram(const t_options& options);
    ~BenchProgram();
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;

    // Whether the program started (and, when asked, its GL context).
    bool started() const { return m_started; }
    // Builds a game scene, shows it and runs `frames` frames; null when it cannot be built.
    GameScene* startGame(int frames);
    // One frame of 1/60 s, the phone held upright.
    void frame();
    void drawInto(platform::Renderer* renderer);

    platform::GLRenderer* gl() const { return m_gl.get(); }
    platform::RecordingRenderer& recording() { return m_recording; }

private:
    std::string m_dir;
    bool m_started = false;
    bool m_attached = false;
    std::unique_ptr<platform::EglSurfacelessContext> m_context;
    std::unique_ptr<platform::GLRenderer> m_gl;
    platform::RecordingRenderer m_recording;
    platform::Renderer* m_first = nullptr;
};

// The strips one layer frame submitted, handed to a renderer that draws nothing, as the frame's
// drawing would take them. Every call of the layer's frame submits the avatar's tails and the
// dart trails anew; many calls inside one frame of the scene runner without drawing would pile
// them up until the strip renderers refuse them ("too many ribbons!"), and the later calls would
// measure a frame that submits nothing. Answers how many strips there were.
int spendStrips();

}  // namespace bench_program
