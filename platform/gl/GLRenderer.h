// The GLES 1.1 fixed-function backend of the Renderer: projection of the director's window onto
// the surface, quads and triangle strips in one glDrawElements per call, texture upload and re-upload, the
// custom draw contract, cross-fade pictures, screenshots and recovery after a lost context. It does not
// create the context (see GLContext) and does not walk the scene graph.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/gl/GLContext.h"
#include "platform/gl/OffscreenTarget.h"
#include "platform/gl/Projection.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace platform {

class GLRenderer : public Renderer, public TextureBackend {
public:
    // The context must be current and must outlive the renderer. The renderer becomes the
    // process's texture backend.
    explicit GLRenderer(GLContext& context);
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // --- Renderer --------------------------------------------------------------------------
    void drawQuads(Texture* texture, BlendFunc blend, const Quad* quads, size_t count) override;
    // The offset goes on the model-view matrix; the quads are read where they are.
    void drawQuadsTranslated(Texture* texture, BlendFunc blend, const Quad* quads, size_t count,
                             Vec2 offset) override;
    // Every strip of the call in one glDrawElements of triangles (more only past 65536 vertices).
    void drawTriangleStrips(Texture* texture, BlendFunc blend, const Vertex* vertices,
                            const uint16_t* lengths, size_t stripCount) override;
    // On entry: texturing, blending with the normal factors, the three client arrays, the
    // world transform on the model-view stack. Everything is put back afterwards.
    void drawCustom(Node& node, const AffineTransform& world) override;
    // Binds the surface, loads the projection and the baseline state, clears, resets stats.
    void beginFrame(Color4B clear) override;
    // Presents through the context.
    void endFrame() override;
    // Slots 0 and 1, surface-sized, cleared to the frame's clear colour. False without
    // framebuffer objects or while a slot is already being drawn.
    bool beginOffscreen(int slot) override;
    void endOffscreen() override;
    void compositeOffscreen(int slot, uint8_t opacity) override;

    // --- TextureBackend --------------------------------------------------------------------
    void destroy(Texture& texture) override;

    // --- projection ------------------------------------------------------------------------
    // By default each frame takes the director's window and orientation; a fixed projection
    // replaces that until useDirectorProjection().
    void setProjection(const Matrix4& projection);
    void useDirectorProjection() { m_fixedProjection = false; }
    const Matrix4& projection() const { return m_projection; }

    // --- textures --------------------------------------------------------------------------
    // Uploads the texture if it is new, changed or lost, applies changed parameters, and
    // answers its GL name (0 when it has no pixels).
    unsigned prepareTexture(Texture& texture);

    // --- pixels ----------------------------------------------------------------------------
    // The surface's pixels as RGBA8, row 0 at the top. False when nothing could be read.
    bool readSurfacePixels(std::vector<uint8_t>& rgba, int* width, int* height);
    // A PNG of the surface (parent folders are created). False, one logged line, on failure.
    bool screenshot(const std::string& path);

    // --- lost context ----------------------------------------------------------------------
    // The old context is gone (its names died with it); draw through this one from now on.
    // Textures keep their old names so that the reload can ask for the same ones again.
    void contextRecreated(GLContext& context);
    // Every cached texture decoded again from its source, then every texture this renderer
    // knows uploaded again (under its old GL name where the driver allows); then the reload
    // listeners run, so holders of GL names can take the new ones. Answers how many uploaded.
    size_t reloadAll();
    int addReloadListener(std::function<void()> listener);
    void removeReloadListener(int id);

private:
    struct t_textureRecord {
        unsigned name = 0;
        // Uploaded in the current context.
        bool live = false;
        unsigned paramsGeneration = 0;
        bool mipmapped = false;
        // Less than 1 when the picture sits in a padded power-of-two texture.
        float uScale = 1, vScale = 1;
    };

    // Uploads or re-applies as needed; null when the texture has nothing to upload.
    const t_textureRecord* prepare(Texture& texture);
    bool upload(Texture& texture, t_textureRecord& record);
    void applyParams(const TexParams& params);
    // The texture's picture, or untextured colour for none (or one that cannot be uploaded).
    void bindFor(Texture* texture);
    void bindTexture(unsigned name, float uScale, float vScale);
    void setBlend(BlendFunc blend);
    // Pointer set-up and glDrawElements in chunks the 16-bit indices can address; `sprites`
    // says whether the quads count as drawn sprites in the stats.
    void submit(const Quad* quads, size_t count, bool sprites = true);
    void applyBaselineState();
    void bindTarget();
    // Consecutive quad submissions with the same picture and blending are drawn as one call:
    // labels and small sheets that share a texture then cost one draw call together.
    void settle() override;
    void flushPending();
    // glViewport on the drawn part of a target at (x, y) of width x height pixels.
    void viewportOn(int x, int y, int width, int height);
    // Clears the bound target to the frame's clear colour, alpha included.
    void clearTarget();
    void loadProjection();

    GLContext* m_context;
    Matrix4 m_projection;
    bool m_fixedProjection = false;
    // The part of the target drawn on, as fractions of its width and height: the director's
    // letterbox while the projection follows the director, the whole target otherwise.
    Rect m_drawnPart{0, 0, 1, 1};
    Color4B m_clear{0, 0, 0, 255};

    // What the renderer last set, so repeated calls skip redundant state changes.
    unsigned m_boundTexture = 0;
    bool m_texturing = true;
    float m_uScale = 1, m_vScale = 1;
    BlendFunc m_blend;

    std::vector<uint16_t> m_indices;
    // Quads held back until the picture or blending changes (or anything else is drawn).
    std::vector<Quad> m_pending;
    unsigned m_pendingName = 0;
    float m_pendingU = 1, m_pendingV = 1;
    BlendFunc m_pendingBlend;
    // Triangle indices of the strips of one drawTriangleStrips call; kept between calls.
    std::vector<uint16_t> m_stripIndices;
    std::unordered_map<Texture*, t_textureRecord> m_textures;

    OffscreenTarget m_slots[2];
    int m_activeSlot = -1;

    std::vector<std::pair<int, std::function<void()>>> m_reloadListeners;
    int m_nextListenerId = 1;
};

}  // namespace platform
