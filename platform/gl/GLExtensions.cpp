/*
 * Reads the current context's extension string and fetches the framebuffer entry points through
 * the given lookup. load() resets the fields first, so nothing of an earlier context survives a
 * second call.
 */
#include "platform/gl/GLExtensions.h"

#include <cstring>

namespace platform {

bool GLExtensions::has(const char* name) {
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // The string is null without a current context. An empty name is refused because strstr()
    // would find it anywhere.
    if (!all || !name || !*name) return false;
    size_t length = std::strlen(name);
    // Whole words only: GL_OES_texture_npot must not match GL_OES_texture_npot_foo.
    for (const char* at = std::strstr(all, name); at; at = std::strstr(at + 1, name)) {
        bool startsWord = at == all || at[-1] == ' ';
        bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord) return true;
    }
    return false;
}

bool GLExtensions::load(GLProcLookup lookup) {
    *this = {};
    // Set before the early return below, so it is valid even when load() answers false.
    npotTextures = has("GL_OES_texture_npot") || has("GL_ARB_texture_non_power_of_two") ||
                   has("GL_IMG_texture_npot");
    // The extension string decides, since a lookup such as eglGetProcAddress() may return a
    // pointer for a function that the context does not support.
    if (!lookup || !has("GL_OES_framebuffer_object")) return false;
    genFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSOESPROC>(lookup("glGenFramebuffersOES"));
    deleteFramebuffers = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSOESPROC>(lookup("glDeleteFramebuffersOES"));
    bindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFEROESPROC>(lookup("glBindFramebufferOES"));
    framebufferTexture2D =
        reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DOESPROC>(lookup("glFramebufferTexture2DOES"));
    checkFramebufferStatus =
        reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSOESPROC>(lookup("glCheckFramebufferStatusOES"));
    framebufferObject = genFramebuffers && deleteFramebuffers && bindFramebuffer && framebufferTexture2D &&
                        checkFramebufferStatus;
    return framebufferObject;
}

}  // namespace platform
