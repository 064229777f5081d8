/*
 * Makes a texture that can be drawn into through a framebuffer object, and releases it. create
 * first destroys what the target held, so it can be repeated for a new size; a failure leaves the
 * target empty. destroy deletes the GL names, then abandon resets the fields. abandon alone makes
 * no GL calls, which suits names that died with their context.
 */
#include "platform/gl/OffscreenTarget.h"

#include "platform/core/Log.h"

namespace platform {

// Smallest power of two not below n: 480 gives 512, 512 stays 512, zero or less gives 1.
int nextPowerOfTwo(int n) {
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

bool OffscreenTarget::create(const GLExtensions& extensions, int width, int height) {
    destroy();
    if (!extensions.framebufferObject) {
        logLine("offscreen: GL_OES_framebuffer_object is not available\n");
        return false;
    }
    if (width <= 0 || height <= 0) {
        logLine("offscreen: bad size %dx%d\n", width, height);
        return false;
    }
    // Kept for destroy, so the extensions must outlive the framebuffer.
    m_extensions = &extensions;
    m_width = width;
    m_height = height;
    m_textureWidth = extensions.npotTextures ? width : nextPowerOfTwo(width);
    m_textureHeight = extensions.npotTextures ? height : nextPowerOfTwo(height);

    GLint previousTexture = 0, previousFramebuffer = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &previousFramebuffer);

    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // GL's default minifying filter expects mipmaps; with this single level the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_textureWidth, m_textureHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);

    extensions.genFramebuffers(1, &m_framebuffer);
    extensions.bindFramebuffer(GL_FRAMEBUFFER_OES, m_framebuffer);
    extensions.framebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, m_texture, 0);
    GLenum status = extensions.checkFramebufferStatus(GL_FRAMEBUFFER_OES);

    // Bindings go back before the status check, so the failure path restores them too.
    extensions.bindFramebuffer(GL_FRAMEBUFFER_OES, static_cast<GLuint>(previousFramebuffer));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    if (status != GL_FRAMEBUFFER_COMPLETE_OES) {
        logLine("offscreen: framebuffer %dx%d incomplete (0x%x)\n", width, height, status);
        destroy();
        return false;
    }
    return true;
}

void OffscreenTarget::destroy() {
    if (m_framebuffer && m_extensions) m_extensions->deleteFramebuffers(1, &m_framebuffer);
    if (m_texture) glDeleteTextures(1, &m_texture);
    abandon();
}

void OffscreenTarget::abandon() {
    m_extensions = nullptr;
    m_framebuffer = 0;
    m_texture = 0;
    m_width = m_height = m_textureWidth = m_textureHeight = 0;
}

}  // namespace platform
