// One planet drawn in outer space: a sprite in the planets' sheet showing the type's base
// picture, with the type's later layers stacked on it as children that turn on their own clock.
// Does not move itself: PlanetMgr places it through its planet record.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Sprite.h"
#include "src/world/PlanetDataContainer.h"

namespace platform {
class SpriteSheet;
}
struct t_planetDef;

class OuterSphereObj : public platform::Sprite {
public:
    static OuterSphereObj* create();
    ~OuterSphereObj() override;

    using platform::Sprite::init;
    // Applies every layer of the type, adds itself to the sheet and starts turning its layers.
    void init(platform::SpriteSheet* sheet, int32_t type);
    // The same sphere shows another type, reusing its layer sprites by position.
    void reconstructToDiffPlanet(int32_t type);
    // index -1: a new layer; otherwise the position of a layer sprite to reuse.
    void addLayer(const PlanetDataDef& layer, int32_t index);
    void updateLayer(float dt);
    // Places the sphere at its planet record's world position (k applied).
    void updateSetting();
    void applyOpacity(uint8_t opacity);
    // Layers removed and released, itself out of the sheet, its clock stopped.
    void cleanUp();

    void setPlanetDef(t_planetDef* def) { m_planetDef = def; }
    t_planetDef* getPlanetDef() const { return m_planetDef; }
    int32_t getType() const { return m_type; }
    const std::vector<platform::Sprite*>& getLayerSprites() const { return m_layerSprites; }

protected:
    OuterSphereObj() = default;

private:
    void takeLayersOf(int32_t type);

    platform::SpriteSheet* m_sheet = nullptr;
    int32_t m_type = 0;
    const std::vector<PlanetDataDef>* m_layers = nullptr;
    t_planetDef* m_planetDef = nullptr;
    std::vector<platform::Sprite*> m_layerSprites;  // retained, in layer order
    int32_t m_extraLayerCount = -1;
    float m_clock = 0;
};
