/*
 * Draws quads, strips and custom nodes with GLES 1.1 fixed-function calls, gathering quads of
 * equal texture, scale and blend in one pending batch. Other drawing, target changes and pixel
 * reads flush that batch first, which keeps the painting order. Blend, binding, texture scale and
 * texturing are mirrored in members to save GL calls, so state changed behind them must be
 * restored by applyBaselineState(). Textures are uploaded on first use and recorded by address
 * until destroy(); a lost context only marks the records as not live.
 */
#include "platform/gl/GLRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>

#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/render/Image.h"
#include "platform/render/TextureCache.h"

namespace platform {

namespace {

// 16-bit indices address 65536 vertices: 16384 quads per glDrawElements.
constexpr size_t kMaxQuadsPerCall = 16384;
// Position, colour and texture coordinates are interleaved, so the three array pointers share this
// step.
constexpr GLsizei kStride = sizeof(Vertex);

bool isPowerOfTwo(unsigned n) {
    // n & (n - 1) clears the lowest set bit: 64 & 63 is 0, while 96 & 95 leaves 64. The first test
    // rules out zero.
    return n && (n & (n - 1)) == 0;
}

bool isMipmapFilter(unsigned filter) {
    return filter == GL_NEAREST_MIPMAP_NEAREST || filter == GL_LINEAR_MIPMAP_NEAREST ||
           filter == GL_NEAREST_MIPMAP_LINEAR || filter == GL_LINEAR_MIPMAP_LINEAR;
}

}  // namespace

// The context must be current, as GL calls follow at once, and it must outlive the renderer or be
// replaced through contextRecreated(), since only its address is kept.
GLRenderer::GLRenderer(GLContext& context) : m_context(&context) {
    Texture::setBackend(this);
    applyBaselineState();
}

GLRenderer::~GLRenderer() {
    // Only the names: a texture may already be gone (the cache forgets names at exit). Names
    // left in live textures are harmless: a later renderer does not know them and uploads anew.
    for (auto& entry : m_textures)
        if (entry.second.live) glDeleteTextures(1, &entry.second.name);
    m_textures.clear();
    for (OffscreenTarget& slot : m_slots) slot.destroy();
    // Another renderer may have registered itself since; its registration must stay.
    if (Texture::getBackend() == this) Texture::setBackend(nullptr);
}

// --- state ----------------------------------------------------------------------------------

void GLRenderer::applyBaselineState() {
    // Sets everything outright instead of comparing with the mirrors, because after a custom draw
    // or a present GL may no longer match them. Blend, binding, texture scale and projection are
    // put back from the members, and the model-view matrix ends up as the current one, set to
    // identity.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_DITHER);
    // The surface is a screen: it stays opaque whatever alpha the drawing carries.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // RGBA rows are multiples of 4 bytes at any width (3 pixels are 12 bytes), so rows are packed
    // without gaps.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glColor4f(1, 1, 1, 1);
    glBlendFunc(m_blend.src, m_blend.dst);
    glBindTexture(GL_TEXTURE_2D, m_boundTexture);
    m_texturing = true;
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    if (m_uScale != 1 || m_vScale != 1) glScalef(m_uScale, m_vScale, 1);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(m_projection.m);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GLRenderer::loadProjection() {
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(m_projection.m);
    // The model-view matrix must be left current: drawQuadsTranslated() calls glTranslatef()
    // without choosing a matrix.
    glMatrixMode(GL_MODELVIEW);
}

void GLRenderer::setProjection(const Matrix4& projection) {
    // From here on beginFrame() keeps this projection instead of deriving one from the director,
    // and viewportOn() uses the whole target.
    m_fixedProjection = true;
    m_projection = projection;
    loadProjection();
}

void GLRenderer::bindTarget() {
    const GLExtensions& ext = m_context->extensions();
    if (m_activeSlot >= 0) {
        const OffscreenTarget& slot = m_slots[m_activeSlot];
        ext.bindFramebuffer(GL_FRAMEBUFFER_OES, slot.framebuffer());
        viewportOn(0, 0, slot.width(), slot.height());
        return;
    }
    // Without the extension the pointer is null and the default framebuffer is the only one, so
    // there is nothing to bind.
    if (ext.framebufferObject) ext.bindFramebuffer(GL_FRAMEBUFFER_OES, m_context->surfaceFramebuffer());
    int x, y, width, height;
    m_context->surfaceViewport(&x, &y, &width, &height);
    viewportOn(x, y, width, height);
}

void GLRenderer::viewportOn(int x, int y, int width, int height) {
    // Kept as fractions of the target, so that it fits the surface and the off-screen slots alike;
    // compositeOffscreen() uses it to pick the same part of a picture.
    m_drawnPart = Rect(0, 0, 1, 1);
    const Director& director = Director::instance();
    const Size surface = director.getSurfaceSize();
    if (!m_fixedProjection && surface.width > 0 && surface.height > 0) {
        // The bars stay as the clear left them: nothing the scene draws past its window shows.
        const Rect box = director.getDesignViewport();
        m_drawnPart = Rect(box.origin.x / surface.width, box.origin.y / surface.height,
                           box.size.width / surface.width, box.size.height / surface.height);
    }
    auto at = [](int origin, int length, float fraction) {
        return origin + static_cast<int>(std::lround(static_cast<double>(length) * fraction));
    };
    // The edges are rounded, not the size, so parts that share an edge meet on the same pixel.
    // With x 0, width 101 and a part from 0.25 to 0.75, the edges 25.25 and 75.75 become 25 and
    // 76, a viewport 51 wide.
    const int left = at(x, width, m_drawnPart.minX()), right = at(x, width, m_drawnPart.maxX());
    const int bottom = at(y, height, m_drawnPart.minY()), top = at(y, height, m_drawnPart.maxY());
    glViewport(left, bottom, right - left, top - bottom);
}

void GLRenderer::clearTarget() {
    // glClear() obeys the colour mask, so alpha is opened just for the clear and closed again for
    // the drawing. It ignores the viewport, which is how the bars get the clear colour too.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(m_clear.r / 255.0f, m_clear.g / 255.0f, m_clear.b / 255.0f, m_clear.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

void GLRenderer::setBlend(BlendFunc blend) {
    if (blend == m_blend) return;
    m_blend = blend;
    glBlendFunc(blend.src, blend.dst);
}

void GLRenderer::bindTexture(unsigned name, float uScale, float vScale) {
    // Name 0 means untextured. Binding and scale are left alone, so going back to the same texture
    // costs only the glEnable().
    if (name == 0) {
        if (m_texturing) glDisable(GL_TEXTURE_2D);
        m_texturing = false;
        return;
    }
    if (!m_texturing) glEnable(GL_TEXTURE_2D);
    m_texturing = true;
    if (name != m_boundTexture) {
        glBindTexture(GL_TEXTURE_2D, name);
        m_boundTexture = name;
    }
    if (uScale != m_uScale || vScale != m_vScale) {
        // Padded pictures: sprites address the picture, the texture matrix maps that into
        // the power-of-two texture.
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        if (uScale != 1 || vScale != 1) glScalef(uScale, vScale, 1);
        glMatrixMode(GL_MODELVIEW);
        m_uScale = uScale;
        m_vScale = vScale;
    }
}

// --- frame ----------------------------------------------------------------------------------

void GLRenderer::beginFrame(Color4B clear) {
    // Quads left from a frame that was not ended are dropped, not drawn into this one.
    m_pending.clear();
    m_clear = clear;
    m_activeSlot = -1;
    if (!m_fixedProjection) {
        Size win = Director::instance().getWinSize();
        if (win.width > 0 && win.height > 0) {
            m_projection = windowProjection(win, Director::instance().getDeviceOrientation());
        } else {
            // No director display yet: the surface's own pixels, portrait.
            m_projection =
                windowProjection(Size(float(m_context->surfaceWidth()), float(m_context->surfaceHeight())),
                                 ORIENTATION_PORTRAIT);
        }
    }
    // The target has to be bound before it is cleared, and binding it also works out the viewport
    // and m_drawnPart. The baseline state then loads the projection chosen above.
    bindTarget();
    applyBaselineState();
    clearTarget();
    resetStats();
}

void GLRenderer::endFrame() {
    // The leftover quads belong to the target that is still bound, so they are drawn before an
    // open off-screen picture is closed and the surface is presented.
    flushPending();
    if (m_activeSlot >= 0) endOffscreen();
    m_context->present();
    // A window's present draws with its own state; take ours back.
    bindTarget();
    applyBaselineState();
}

// --- drawing --------------------------------------------------------------------------------

void GLRenderer::submit(const Quad* quads, size_t count, bool sprites) {
    // The index pattern is the same for each chunk, so one chunk's worth is enough; it only grows
    // and is kept between calls.
    size_t chunkQuads = std::min(count, kMaxQuadsPerCall);
    if (m_indices.size() < chunkQuads * 6) {
        size_t have = m_indices.size() / 6;
        m_indices.resize(chunkQuads * 6);
        for (size_t i = have; i < chunkQuads; ++i) {
            // Quad 1 starts at vertex 4 and gives 4, 5, 6 and 5, 7, 6. The last quad of a full
            // chunk, 16383, ends at vertex 65535, the highest 16-bit index.
            uint16_t v = static_cast<uint16_t>(i * 4);
            uint16_t* at = &m_indices[i * 6];
            // (bl, br, tl) and (br, tr, tl)
            at[0] = v;
            at[1] = v + 1;
            at[2] = v + 2;
            at[3] = v + 1;
            at[4] = v + 3;
            at[5] = v + 2;
        }
    }
    // 20000 quads take two calls, of 16384 and 3616 quads. The array pointers move to each chunk's
    // first vertex, so the indices start at 0 again.
    for (size_t first = 0; first < count; first += kMaxQuadsPerCall) {
        size_t n = std::min(kMaxQuadsPerCall, count - first);
        // Relies on a Quad being four adjacent vertices in the order bl, br, tl, tr. GL reads them
        // during glDrawElements(), so the caller's array need not live longer than this call.
        const Vertex* base = &quads[first].bl;
        glVertexPointer(2, GL_FLOAT, kStride, &base->x);
        glColorPointer(4, GL_UNSIGNED_BYTE, kStride, &base->color);
        glTexCoordPointer(2, GL_FLOAT, kStride, &base->u);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT, m_indices.data());
        ++m_stats.drawCalls;
    }
    m_stats.vertices += static_cast<unsigned>(count * 4);
    m_stats.quads += static_cast<unsigned>(count);
    if (sprites) m_stats.spritesDrawn += static_cast<unsigned>(count);
}

void GLRenderer::drawQuads(Texture* texture, BlendFunc blend, const Quad* quads, size_t count) {
    if (!quads || count == 0) return;
    // The picture is resolved (and uploaded when new) before joining a batch: an upload binds.
    unsigned name = 0;
    float u = 1, v = 1;
    if (texture) {
        // When the upload fails the name stays 0 and the quads are drawn untextured in their
        // vertex colours.
        if (const t_textureRecord* record = prepare(*texture)) {
            name = record->name;
            u = record->uScale;
            v = record->vScale;
        }
    }
    // A different texture name, scale or blend ends the batch, as one draw call can have only one
    // of each.
    if (!m_pending.empty() &&
        (name != m_pendingName || u != m_pendingU || v != m_pendingV || !(blend == m_pendingBlend)))
        flushPending();
    if (m_pending.empty()) {
        m_pendingName = name;
        m_pendingU = u;
        m_pendingV = v;
        m_pendingBlend = blend;
    }
    // The quads are copied, so the caller may reuse its array at once.
    m_pending.insert(m_pending.end(), quads, quads + count);
}

void GLRenderer::flushPending() {
    if (m_pending.empty()) return;
    bindTexture(m_pendingName, m_pendingU, m_pendingV);
    setBlend(m_pendingBlend);
    submit(m_pending.data(), m_pending.size());
    m_pending.clear();
}

void GLRenderer::settle() {
    flushPending();
}

void GLRenderer::drawQuadsTranslated(Texture* texture, BlendFunc blend, const Quad* quads, size_t count,
                                     Vec2 offset) {
    if (!quads || count == 0) return;
    // These quads bypass the batch because their offset lives in the model-view matrix, which
    // applies to a whole draw call. What is pending was submitted earlier and has to be drawn
    // before them.
    flushPending();
    bindFor(texture);
    setBlend(blend);
    // Outside custom draws the model-view matrix is the identity.
    glTranslatef(offset.x, offset.y, 0);
    submit(quads, count);
    glLoadIdentity();
}

void GLRenderer::drawTriangleStrips(Texture* texture, BlendFunc blend, const Vertex* vertices,
                                    const uint16_t* lengths, size_t stripCount) {
    if (!vertices || !lengths || stripCount == 0) return;
    flushPending();
    bindFor(texture);
    setBlend(blend);
    // Strips are joined as indexed triangles so any number of them takes one call; a batch
    // starts over (its vertices rebased) only where 16-bit indices would run out.
    constexpr size_t kMaxVerticesPerCall = 65536;
    // first is where the current strip starts and batchFirst where the current batch does; both
    // count vertices from the beginning of the array.
    size_t batchFirst = 0, first = 0, total = 0;
    m_stripIndices.clear();
    auto flush = [&] {
        if (!m_stripIndices.empty()) {
            const Vertex* base = vertices + batchFirst;
            glVertexPointer(2, GL_FLOAT, kStride, &base->x);
            glColorPointer(4, GL_UNSIGNED_BYTE, kStride, &base->color);
            glTexCoordPointer(2, GL_FLOAT, kStride, &base->u);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_stripIndices.size()), GL_UNSIGNED_SHORT,
                           m_stripIndices.data());
            ++m_stats.drawCalls;
        }
        m_stripIndices.clear();
    };
    for (size_t s = 0; s < stripCount; ++s) {
        const size_t n = lengths[s];
        // A length fits 16 bits, so a single strip fits a batch of its own. Strips of 40000 and
        // 30000 vertices exceed the limit together: the first is flushed, and the second is
        // indexed from 0 with the pointers moved on by 40000.
        if (first + n - batchFirst > kMaxVerticesPerCall) {
            flush();
            batchFirst = first;
        }
        // A strip of n vertices gives n - 2 triangles, so 5 vertices give 3. Writing k + 2 < n
        // avoids an unsigned wrap for strips shorter than 2.
        for (size_t k = 0; k + 2 < n; ++k) {
            const auto at = static_cast<uint16_t>(first - batchFirst + k);
            // Every other triangle of a strip has the opposite winding; the order is left as it is
            // because face culling is disabled.
            m_stripIndices.insert(m_stripIndices.end(), {at, uint16_t(at + 1), uint16_t(at + 2)});
        }
        first += n;
        total += n;
    }
    flush();
    m_stats.vertices += static_cast<unsigned>(total);
    m_stats.strips += static_cast<unsigned>(stripCount);
    m_stats.stripVertices += static_cast<unsigned>(total);
}

void GLRenderer::bindFor(Texture* texture) {
    if (texture) {
        const t_textureRecord* record = prepare(*texture);
        // A failed upload ends up like a null texture: the shape is drawn untextured.
        if (record)
            bindTexture(record->name, record->uScale, record->vScale);
        else
            bindTexture(0, 1, 1);
    } else {
        bindTexture(0, 1, 1);
    }
}

void GLRenderer::drawCustom(Node& node, const AffineTransform& world) {
    flushPending();
    // What custom draws may rely on: texturing, normal blending, the three arrays, the world
    // transform; an identity texture matrix since they address whole textures themselves.
    if (m_uScale != 1 || m_vScale != 1) {
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        m_uScale = m_vScale = 1;
    }
    glEnable(GL_TEXTURE_2D);
    m_texturing = true;
    glEnable(GL_BLEND);
    // The mirror is set together with GL, so that later comparisons in setBlend() hold.
    m_blend = BlendFunc::normal();
    glBlendFunc(m_blend.src, m_blend.dst);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glColor4f(1, 1, 1, 1);
    Matrix4 modelView = affineMatrix(world);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(modelView.m);

    node.draw();
    // Counts as one call, however many the node issued itself.
    ++m_stats.drawCalls;

    // Whatever the draw left behind (blend, texturing off, its own binding, arrays, matrices).
    applyBaselineState();
}

void GLRenderer::applyParams(const TexParams& params) {
    // These calls act on the texture bound at the moment, so callers bind the right one first.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(params.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(params.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(params.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(params.wrapT));
}

bool GLRenderer::upload(Texture& texture, t_textureRecord& record) {
    unsigned width = texture.getPixelsWide(), height = texture.getPixelsHigh();
    const std::vector<uint8_t>& pixels = texture.getPixels();
    // Widening to size_t before multiplying keeps large sizes from wrapping. Too short a buffer is
    // refused because glTexImage2D() would read past its end.
    if (width == 0 || height == 0 || pixels.size() < size_t(width) * height * 4) {
        logLine("GL: texture '%s' has no pixels to upload\n", texture.getSourcePath().c_str());
        return false;
    }
    // A live record keeps its name and only gets new content. Otherwise the texture's former name
    // is taken if GL does not use it now, and failing that a fresh one is generated.
    GLuint name = record.live ? record.name : 0;
    if (!name) {
        // After a lost context, ask for the old name again: binding an unused name creates it,
        // so holders of the old name keep a valid one.
        GLuint old = texture.getName();
        if (old && !glIsTexture(old)) name = old;
    }
    if (!name) glGenTextures(1, &name);

    glBindTexture(GL_TEXTURE_2D, name);
    m_boundTexture = name;
    const TexParams& params = texture.getTexParameters();
    record.mipmapped = isMipmapFilter(params.minFilter);
    // Has to precede glTexImage2D(), since GL builds the smaller levels when the base level is
    // specified.
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, record.mipmapped ? GL_TRUE : GL_FALSE);
    GLsizei w = static_cast<GLsizei>(width), h = static_cast<GLsizei>(height);
    bool fits = m_context->extensions().npotTextures || (isPowerOfTwo(width) && isPowerOfTwo(height));
    if (fits) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        record.uScale = record.vScale = 1;
    } else {
        // A picture of 100 x 60 goes into a 128 x 64 texture with scales 0.78125 and 0.9375. The
        // null pointer only allocates the storage; the next call fills the corner that the picture
        // occupies.
        GLsizei pw = nextPowerOfTwo(w), ph = nextPowerOfTwo(h);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pw, ph, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        record.uScale = float(w) / float(pw);
        record.vScale = float(h) / float(ph);
    }
    applyParams(params);
    record.paramsGeneration = texture.getParamsGeneration();
    record.name = name;
    record.live = true;
    texture.markUploaded(name);
    return true;
}

const GLRenderer::t_textureRecord* GLRenderer::prepare(Texture& texture) {
    // A live and current texture costs at most a parameter update; a new, changed or lost one is
    // uploaded. Null means that the upload failed.
    auto found = m_textures.find(&texture);
    if (found != m_textures.end() && found->second.live && !texture.needsUpload()) {
        t_textureRecord& record = found->second;
        bool wantsMipmaps = isMipmapFilter(texture.getTexParameters().minFilter);
        // Switching to a mipmap filter needs a new upload if the levels were not built. The other
        // parameter changes, including leaving mipmaps, take the cheaper branch below.
        if (record.paramsGeneration != texture.getParamsGeneration() && wantsMipmaps && !record.mipmapped) {
            // Mipmaps are generated at upload time only.
            if (!upload(texture, record)) return nullptr;
        } else if (record.paramsGeneration != texture.getParamsGeneration()) {
            if (m_boundTexture != record.name) {
                glBindTexture(GL_TEXTURE_2D, record.name);
                m_boundTexture = record.name;
            }
            applyParams(texture.getTexParameters());
            record.paramsGeneration = texture.getParamsGeneration();
        }
        return &record;
    }
    // Works on a copy, so a failed first upload leaves no entry in the map.
    t_textureRecord record = found != m_textures.end() ? found->second : t_textureRecord{};
    if (!upload(texture, record)) return nullptr;
    t_textureRecord& stored = m_textures[&texture];
    stored = record;
    return &stored;
}

unsigned GLRenderer::prepareTexture(Texture& texture) {
    const t_textureRecord* record = prepare(texture);
    return record ? record->name : 0;
}

void GLRenderer::destroy(Texture& texture) {
    // Pending quads may still use this texture's name, so they are drawn before it is deleted.
    flushPending();
    auto found = m_textures.find(&texture);
    if (found == m_textures.end()) return;
    if (found->second.live) {
        glDeleteTextures(1, &found->second.name);
        // GL itself falls back to binding 0 when the bound texture is deleted. A stale mirror
        // would make bindTexture() skip the bind if GL handed out the same name again.
        if (m_boundTexture == found->second.name) m_boundTexture = 0;
    }
    // Records are keyed by address, and a later Texture could be allocated at the same one.
    m_textures.erase(found);
}

// --- off-screen pictures --------------------------------------------------------------------

bool GLRenderer::beginOffscreen(int slot) {
    flushPending();
    // There are two slots, 0 and 1, and only one can be drawn into at a time: beginning another
    // needs endOffscreen() first.
    if (slot < 0 || slot > 1 || m_activeSlot >= 0) return false;
    const GLExtensions& ext = m_context->extensions();
    if (!ext.framebufferObject) return false;
    OffscreenTarget& target = m_slots[slot];
    int width = m_context->surfaceWidth(), height = m_context->surfaceHeight();
    // Targets are kept from frame to frame and rebuilt only when the surface size has changed.
    if (!target.isValid() || target.width() != width || target.height() != height) {
        if (!target.create(ext, width, height)) return false;
        // Creating the target bound its texture.
        glBindTexture(GL_TEXTURE_2D, m_boundTexture);
    }
    m_activeSlot = slot;
    bindTarget();
    clearTarget();
    return true;
}

void GLRenderer::endOffscreen() {
    flushPending();
    if (m_activeSlot < 0) return;
    // Reset before bindTarget(), which goes by this value to choose the surface again.
    m_activeSlot = -1;
    bindTarget();
}

void GLRenderer::compositeOffscreen(int slot, uint8_t opacity) {
    flushPending();
    // The active slot is refused because sampling a texture while drawing into it is undefined in
    // GL.
    if (slot < 0 || slot > 1 || slot == m_activeSlot || !m_slots[slot].isValid()) return;
    const OffscreenTarget& target = m_slots[slot];
    // The texture may be larger than the picture. For 480 pixels in a texture 512 wide, u is
    // 0.9375, and a drawn part from 0.1 to 0.9 gives u0 = 0.09375 and u1 = 0.84375.
    float u = float(target.width()) / float(target.textureWidth());
    float v = float(target.height()) / float(target.textureHeight());
    // The picture fills the same drawn part of the target as of the surface.
    float u0 = u * m_drawnPart.minX(), u1 = u * m_drawnPart.maxX();
    float v0 = v * m_drawnPart.minY(), v1 = v * m_drawnPart.maxY();
    Color4B color{255, 255, 255, opacity};
    // Clip space, so the picture covers the drawn part whatever the projection; the texture
    // holds the picture bottom row first, as GL drew it.
    Quad quad{{-1, -1, color, u0, v0}, {1, -1, color, u1, v0}, {-1, 1, color, u0, v1}, {1, 1, color, u1, v1}};
    // Changes only GL's matrix and not m_projection, from which loadProjection() restores it at
    // the end.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The scale is 1 because the coordinates above already allow for the padding.
    bindTexture(target.texture(), 1, 1);
    setBlend(BlendFunc::normal());
    submit(&quad, 1, false);
    loadProjection();
}

// --- pixels ---------------------------------------------------------------------------------

bool GLRenderer::readSurfacePixels(std::vector<uint8_t>& rgba, int* width, int* height) {
    flushPending();
    int x, y, w, h;
    m_context->surfaceViewport(&x, &y, &w, &h);
    if (w <= 0 || h <= 0) return false;
    const GLExtensions& ext = m_context->extensions();
    // The surface is read even while an off-screen slot is active; that slot is bound again after
    // the read.
    if (ext.framebufferObject) ext.bindFramebuffer(GL_FRAMEBUFFER_OES, m_context->surfaceFramebuffer());
    rgba.resize(size_t(w) * h * 4);
    // Earlier errors (a custom draw's, say) are not this read's.
    while (glGetError() != GL_NO_ERROR) {
    }
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (m_activeSlot >= 0) bindTarget();
    // GL reads the bottom row first.
    size_t row = size_t(w) * 4;
    std::vector<uint8_t> swap(row);
    // Swaps rows in place from the outside in. With h = 5 it swaps rows 0 and 4, then 1 and 3, and
    // leaves row 2.
    for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom) {
        std::memcpy(swap.data(), &rgba[top * row], row);
        std::memcpy(&rgba[top * row], &rgba[bottom * row], row);
        std::memcpy(&rgba[bottom * row], swap.data(), row);
    }
    if (width) *width = w;
    if (height) *height = h;
    // Tested last, so the buffer and the sizes are filled in even when the answer is false.
    return glGetError() == GL_NO_ERROR;
}

bool GLRenderer::screenshot(const std::string& path) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!readSurfacePixels(rgba, &width, &height)) {
        logLine("screenshot: could not read the surface\n");
        return false;
    }
    std::error_code ignored;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // An error here is ignored because the write below decides the answer.
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
    Image image(unsigned(width), unsigned(height), std::move(rgba));
    if (!image.writePng(path)) {
        logLine("screenshot: could not write %s\n", path.c_str());
        return false;
    }
    return true;
}

// --- lost context ---------------------------------------------------------------------------

void GLRenderer::contextRecreated(GLContext& context) {
    m_context = &context;
    m_pending.clear();
    // The old names ended with their context, so they are not deleted, as the new context could
    // use the same numbers. The records stay, which lets reloadAll() find these textures again.
    for (auto& entry : m_textures) entry.second.live = false;
    for (OffscreenTarget& slot : m_slots) slot.abandon();
    m_activeSlot = -1;
    m_boundTexture = 0;
    m_uScale = m_vScale = 1;
    m_blend = BlendFunc::normal();
    bindTarget();
    applyBaselineState();
}

size_t GLRenderer::reloadAll() {
    TextureCache::instance().reloadAllTextures();
    std::vector<Texture*> all = TextureCache::instance().textures();
    for (auto& entry : m_textures) {
        // Adds the textures that this renderer has drawn but the cache does not list, without
        // taking one twice.
        if (std::find(all.begin(), all.end(), entry.first) == all.end()) all.push_back(entry.first);
    }
    size_t uploaded = 0;
    for (Texture* texture : all) {
        auto found = m_textures.find(texture);
        if (found != m_textures.end() && found->second.live && !texture->needsUpload()) continue;
        t_textureRecord record = found != m_textures.end() ? found->second : t_textureRecord{};
        if (upload(*texture, record)) {
            m_textures[texture] = record;
            ++uploaded;
        }
    }
    glBindTexture(GL_TEXTURE_2D, m_boundTexture);
    // Runs after the uploads, so listeners find the new names in place. A listener must not add or
    // remove listeners here, as that would change the vector being walked.
    for (auto& [id, listener] : m_reloadListeners) listener();
    return uploaded;
}

int GLRenderer::addReloadListener(std::function<void()> listener) {
    // Ids count up and are not handed out again after a removal, so removing an old id cannot hit
    // a newer listener.
    int id = m_nextListenerId++;
    m_reloadListeners.emplace_back(id, std::move(listener));
    return id;
}

void GLRenderer::removeReloadListener(int id) {
    std::erase_if(m_reloadListeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace platform
