// The "music" module: composes and encodes the tracks, several at a time, and registers them.
#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tools/assetgen/Context.h"
#include "tools/assetgen/Module.h"
#include "tools/assetgen/Music.h"

namespace assetgen {

namespace {

void generateMusic(Context& ctx) {
    const auto& tracks = musicTracks();
    for (const auto& track : tracks)
        if (std::string problem = checkStyle(track); !problem.empty())
            ctx.fail("%s: %s", track.file, problem.c_str());
    if (ctx.failed()) return;

    // Longest first, so the last track to start is a short one; at most four at a time keeps
    // memory (about 100 MB per long track) modest.
    std::vector<size_t> order(tracks.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return loopFrames(tracks[a]) > loopFrames(tracks[b]); });
    std::vector<std::vector<uint8_t>> encoded(tracks.size());
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t k = next++; k < order.size(); k = next++)
            encoded[order[k]] = renderMusic(tracks[order[k]].file);
    };
    const unsigned threads = std::clamp(hardwareThreads(), 1u, 4u);
    std::vector<std::thread> pool;
    for (unsigned i = 1; i < threads; ++i) pool.emplace_back(worker);
    worker();
    for (auto& th : pool) th.join();

    for (size_t i = 0; i < tracks.size(); ++i) {
        if (encoded[i].empty()) {
            ctx.fail("could not encode %s", tracks[i].file);
            continue;
        }
        ctx.writeFile(tracks[i].file, encoded[i], KIND::MUSIC);
    }
}

const ModuleRegistrar kMusic("music", &generateMusic);

}  // namespace

}  // namespace assetgen
