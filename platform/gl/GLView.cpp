/*
 * Keeps one process-wide view that joins the host's GL context, a renderer on it and the director.
 * The host's context has to be set before attach builds the view; detach undoes that. When a
 * surface is recreated the same view stays, and reloadTextures moves it to the new context.
 */
#include "platform/gl/GLView.h"

#include <GLES/gl.h>

#include "platform/core/Director.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
GLContext* g_hostContext = nullptr;
GLView* g_view = nullptr;
}  // namespace

void GLView::setHostContext(GLContext* context) {
    g_hostContext = context;
}

GLContext* GLView::getHostContext() {
    return g_hostContext;
}

GLView* GLView::shared() {
    return g_view;
}

GLView* GLView::attach(int widthPx, int heightPx) {
    // A repeated call returns the existing view and ignores the size passed in.
    if (g_view) return g_view;
    if (!g_hostContext) {
        logLine("GL view: the host has no surface to attach\n");
        return nullptr;
    }
    g_view = new GLView(*g_hostContext, widthPx, heightPx);
    Director::instance().setSurfaceSize(widthPx, heightPx);
    Director::instance().setRenderer(g_view->m_renderer.get());
    return g_view;
}

void GLView::detach() {
    if (!g_view) return;
    // The director may hold another renderer by now, so it is cleared only if it holds this one,
    // and before the delete would leave it a dangling pointer.
    if (Director::instance().getRenderer() == g_view->m_renderer.get())
        Director::instance().setRenderer(nullptr);
    delete g_view;
    g_view = nullptr;
}

GLView::GLView(GLContext& context, int widthPx, int heightPx)
    : m_context(&context),
      m_renderer(std::make_unique<GLRenderer>(context)),
      m_frameWidth(widthPx),
      m_frameHeight(heightPx) {}

GLView::~GLView() = default;

size_t GLView::reloadTextures() {
    // The renderer has to be given the new context before reloadAll uploads anything.
    if (g_hostContext) m_context = g_hostContext;
    m_renderer->contextRecreated(*m_context);
    return m_renderer->reloadAll();
}

void GLView::restoreDefaults() {
    // The renderer sets its whole baseline again at the start of every frame; this is for code
    // that issues GL calls before the next one (a fresh context starts from GL's own defaults).
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glColor4f(1, 1, 1, 1);
}

}  // namespace platform
