/*
 * Opens an SDL window with its GL context, keeps a surface of fixed size behind it, and maps both
 * ways between the two. Drawing goes into the framebuffer object, and present() then draws that
 * texture as one quad into the rectangle pictureRect computes. windowToSurface uses the same
 * rectangle and the inverse of the same turn, so touches land on what is seen. If the framebuffer
 * cannot be made, the picture rectangle becomes the viewport for drawing straight into the window
 * and the turn is ignored.
 */
#include "platform/gl/SdlWindowContext.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

std::unique_ptr<SdlWindowContext> SdlWindowContext::create(const Settings& settings) {
    std::unique_ptr<SdlWindowContext> context(new SdlWindowContext());
    // A failed init leaves a half-built object, whose destructor frees only what had been made by
    // then.
    if (!context->init(settings)) return nullptr;
    return context;
}

bool SdlWindowContext::init(const Settings& settings) {
    // GLX rarely offers ES 1 contexts; EGL on X11 does.
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_FORCE_EGL, "1", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logLine("SDL: no video: %s\n", SDL_GetError());
        return false;
    }
    m_videoStarted = true;
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // The window starts at the surface size, shrunk to fit the desktop.
    int windowWidth = settings.width, windowHeight = settings.height;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // One factor for both sides keeps the aspect ratio, and the cap of 1 never enlarges. A
        // 1000 x 2000 surface on a 1920 x 1080 desktop gets about 0.486, a window of roughly 486 x
        // 972.
        float fit = std::min({1.0f, 0.9f * usable.w / windowWidth, 0.9f * usable.h / windowHeight});
        windowWidth = std::max(1, static_cast<int>(windowWidth * fit));
        windowHeight = std::max(1, static_cast<int>(windowHeight * fit));
    }
    m_window = SDL_CreateWindow(settings.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                                windowHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        logLine("SDL: no window: %s\n", SDL_GetError());
        return false;
    }
    m_glContext = SDL_GL_CreateContext(m_window);
    if (!m_glContext) {
        logLine("SDL: no GLES 1.1 context: %s\n", SDL_GetError());
        return false;
    }
    // The swap interval, the extension lookup and the framebuffer below all act on the current
    // context.
    if (!makeCurrent()) return false;
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);

    // This is the requested surface size, not the window's, which may have been shrunk above and
    // can be resized later.
    m_width = settings.width;
    m_height = settings.height;
    m_extensions.load(SDL_GL_GetProcAddress);
    if (!m_extensions.framebufferObject || !m_surface.create(m_extensions, m_width, m_height))
        logLine("SDL: no framebuffer objects: the surface is drawn straight into the window\n");
    return true;
}

SdlWindowContext::~SdlWindowContext() {
    if (m_glContext) {
        // The framebuffer has to be freed while its context exists and is current. The member's
        // own destructor runs only after this body, when the context is already deleted.
        makeCurrent();
        m_surface.destroy();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_glContext));
    }
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindowContext::makeCurrent() {
    if (SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_glContext)) != 0) {
        logLine("SDL: make current failed: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

void* SdlWindowContext::procAddress(const char* name) const { return SDL_GL_GetProcAddress(name); }

void SdlWindowContext::pictureRect(int* x, int* y, int* width, int* height) const {
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(m_window, &drawableWidth, &drawableHeight);
    // An odd number of quarter turns swaps the shown sides. A 320 x 480 surface at turn 1 is shown
    // as 480 x 320; in a 1000 x 640 drawable the scale is min(2.08, 2) = 2, giving a 960 x 640
    // picture at x 20, y 0.
    bool sideways = m_surface.isValid() && (m_turn % 2) == 1;
    float shownWidth = static_cast<float>(sideways ? m_height : m_width);
    float shownHeight = static_cast<float>(sideways ? m_width : m_height);
    float scale = std::min(drawableWidth / shownWidth, drawableHeight / shownHeight);
    *width = std::max(1, static_cast<int>(shownWidth * scale + 0.5f));
    *height = std::max(1, static_cast<int>(shownHeight * scale + 0.5f));
    *x = (drawableWidth - *width) / 2;
    *y = (drawableHeight - *height) / 2;
}

void SdlWindowContext::surfaceViewport(int* x, int* y, int* width, int* height) const {
    if (m_surface.isValid()) {
        GLContext::surfaceViewport(x, y, width, height);
        return;
    }
    // Without the framebuffer the game draws directly into the letterboxed part of the window.
    pictureRect(x, y, width, height);
}

bool SdlWindowContext::windowToSurface(float windowX, float windowY, float* surfaceX, float* surfaceY) const {
    int windowWidth = 0, windowHeight = 0, drawableWidth = 0, drawableHeight = 0;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(m_window, &drawableWidth, &drawableHeight);
    if (windowWidth <= 0 || windowHeight <= 0) return false;
    // Drawable pixels, origin top-left.
    float px = windowX * drawableWidth / windowWidth;
    float py = windowY * drawableHeight / windowHeight;
    int rx, ry, rw, rh;
    pictureRect(&rx, &ry, &rw, &rh);
    // pictureRect counts y from the bottom while py counts from the top. With a drawable 701 high
    // and a picture 640 high, ry is 30 and the top edge lies at 31.
    int rectTop = drawableHeight - (ry + rh);
    float a = (px - rx) / rw, b = (py - rectTop) / rh;
    // Both edges count as inside, so a result may equal m_width or m_height exactly.
    if (a < 0 || a > 1 || b < 0 || b > 1) return false;
    // Undo the turn: (a, b) is the shown picture, (p, q) the surface, both from the top-left.
    float p = a, q = b;
    if (m_surface.isValid()) {
        // This mapping has to match the one in present(). At turn 1 the shown top left (0, 0)
        // becomes (0, 1), the surface's bottom left, as a clockwise quarter turn brings it there.
        switch (m_turn) {
            case 1: p = b; q = 1 - a; break;
            case 2: p = 1 - a; q = 1 - b; break;
            case 3: p = 1 - b; q = a; break;
            default: break;
        }
    }
    *surfaceX = p * m_width;
    *surfaceY = q * m_height;
    return true;
}

void SdlWindowContext::present() {
    if (m_surface.isValid()) {
        int drawableWidth = 0, drawableHeight = 0;
        SDL_GL_GetDrawableSize(m_window, &drawableWidth, &drawableHeight);
        // Framebuffer 0 and the picture's viewport stay set on return, so drawing into the surface
        // again needs both set anew.
        m_extensions.bindFramebuffer(GL_FRAMEBUFFER_OES, 0);
        glViewport(0, 0, drawableWidth, drawableHeight);
        // glClear obeys the colour mask, so a channel left masked by earlier drawing would keep
        // old pixels in the bars.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        int x, y, width, height;
        pictureRect(&x, &y, &width, &height);
        glViewport(x, y, width, height);

        // The shown corners bl, br, tl, tr in clip space and the surface point each one shows.
        const float corners[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        float positions[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
        float texCoords[8];
        // Only the used part of a padded texture is shown: a width of 320 in a texture 512 wide
        // gives 0.625.
        float uScale = static_cast<float>(m_width) / m_surface.textureWidth();
        float vScale = static_cast<float>(m_height) / m_surface.textureHeight();
        for (int i = 0; i < 4; ++i) {
            float a = corners[i][0], b = corners[i][1], p = a, q = b;
            switch (m_turn) {
                case 1: p = b; q = 1 - a; break;
                case 2: p = 1 - a; q = 1 - b; break;
                case 3: p = 1 - b; q = a; break;
                default: break;
            }
            texCoords[2 * i] = p * uScale;
            // q runs down from the top and the texture's v runs up from the bottom, hence 1 - q.
            // At turn 1 the bottom left corner (0, 1) gives p = 1, q = 1, so it samples (uScale,
            // 0), the surface's bottom right.
            texCoords[2 * i + 1] = (1 - q) * vScale;
        }
        // The positions are already in clip space, so every matrix must be the identity. The
        // previous matrices are not restored.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glDisable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, m_surface.texture());
        // The colour array would otherwise be read from whatever pointer earlier drawing set; the
        // constant white takes its place until it is enabled again below.
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4f(1, 1, 1, 1);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, positions);
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glEnableClientState(GL_COLOR_ARRAY);
    }
    SDL_GL_SwapWindow(m_window);
}

}  // namespace platform
