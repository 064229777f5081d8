// The OpenGL ES 1.1 extension entry points we use (framebuffer objects) and the driver facts we
// ask about (non-power-of-two textures). Loaded per context through that context's own lookup;
// it does not create or choose a context.
#pragma once

#include <GLES/gl.h>
#include <GLES/glext.h>

namespace platform {

// Looks an entry point up by name in the current context's driver (eglGetProcAddress,
// SDL_GL_GetProcAddress...).
using GLProcLookup = void* (*)(const char* name);

struct GLExtensions {
    PFNGLGENFRAMEBUFFERSOESPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSOESPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFEROESPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DOESPROC framebufferTexture2D = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSOESPROC checkFramebufferStatus = nullptr;

    // GL_OES_framebuffer_object with every entry point found.
    bool framebufferObject = false;
    // GL_OES_texture_npot (or the ARB/IMG equivalents): textures of any size, REPEAT included.
    bool npotTextures = false;

    // Needs the context current. Answers whether framebuffer objects are usable.
    bool load(GLProcLookup lookup);

    // Whether the current context's extension string names `name` as a whole word.
    static bool has(const char* name);
};

}  // namespace platform
