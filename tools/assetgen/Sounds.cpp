// The table of effect recipes and their rendering.
#include "tools/assetgen/Sounds.h"

#include "tools/assetgen/SoundsKit.h"
#include "tools/assetgen/SynthWav.h"

namespace assetgen {

namespace {

// FNV-1a of the file name: each sound gets its own noise, independent of table order.
uint64_t seedOf(const std::string& name) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char ch : name) h = (h ^ ch) * 1099511628211ull;
    return h;
}

const t_soundRecipe* findRecipe(const std::string& file) {
    for (const auto& r : soundRecipes())
        if (file == r.file) return &r;
    return nullptr;
}

}  // namespace

const std::vector<t_soundRecipe>& soundRecipes() {
    static const std::vector<t_soundRecipe> recipes = [] {
        std::vector<t_soundRecipe> all;
        addImpactSounds(all);
        addElementSounds(all);
        addSignalSounds(all);
        return all;
    }();
    return recipes;
}

std::vector<float> renderSoundSamples(const std::string& file) {
    const t_soundRecipe* recipe = findRecipe(file);
    if (!recipe || !recipe->draw) return {};
    SoundCanvas canvas(recipe->seconds, seedOf(file));
    recipe->draw(canvas);
    return canvas.finish(recipe->level);
}

std::vector<uint8_t> renderSound(const std::string& file) {
    const std::vector<float> samples = renderSoundSamples(file);
    if (samples.empty()) return {};
    return encodeWav16(samples, kSoundRate);
}

}  // namespace assetgen
