// The game's one-shot effects and interface sounds: one synthesis recipe per file name, rendered
// to 16-bit mono WAV at 44.1 kHz by the "sounds" module. Recipes live in the Sounds* family
// files, grouped by what makes the sound (impacts, elements, signals).
// Does not decide when a sound plays (the game's sound manager does).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

class SoundCanvas;

struct t_soundRecipe {
    const char* file = "";
    float seconds = 0.5f;  // canvas length; the silent tail is cut
    float level = 0.89f;   // peak after normalising (-1 dBFS by default)
    void (*draw)(SoundCanvas&) = nullptr;
};

// Every effect and interface sound, in a fixed order.
const std::vector<t_soundRecipe>& soundRecipes();
// The finished samples (peak = recipe level) and the WAV bytes of one file; empty for a name
// without a recipe. The same name always gives the same bytes.
std::vector<float> renderSoundSamples(const std::string& file);
std::vector<uint8_t> renderSound(const std::string& file);

// Family tables, joined by soundRecipes().
void addImpactSounds(std::vector<t_soundRecipe>& out);
void addElementSounds(std::vector<t_soundRecipe>& out);
void addSignalSounds(std::vector<t_soundRecipe>& out);

}  // namespace assetgen
