// assetgen OUT_DIR [--source DIR] [--gallery DIR] [--only MODULE] [--list]
// Runs every registered module (or one), writes OUT_DIR/manifest.txt, removes files an earlier
// full run wrote that no module writes any more, and draws the gallery when asked.
#include <cairo.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tools/assetgen/Context.h"
#include "tools/assetgen/Gallery.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/Module.h"
#include "tools/assetgen/Text.h"

#ifndef MORVALIND_ASSET_SOURCE_DIR
#define MORVALIND_ASSET_SOURCE_DIR "assets"
#endif

namespace {

// Returns the exit status for a bad command line, so that callers can print and leave in one
// statement.
int usage() {
    std::fprintf(stderr,
                 "usage: assetgen OUT_DIR [--source DIR] [--gallery DIR] [--only MODULE] [--list]\n"
                 "  --source DIR   readable asset sources (default %s)\n"
                 "  --gallery DIR  also write contact sheets of every sheet and picture\n"
                 "  --only MODULE  run one module (the manifest then lists only its files)\n"
                 "  --list         print the module names and exit\n",
                 MORVALIND_ASSET_SOURCE_DIR);
    return 2;
}

// Fontconfig's first initialisation is not safe to race; do it once before the threads start.
void warmUpFonts() {
    // The tiny surface is there to get a cairo context to measure with; nothing is drawn on it.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(s);
    assetgen::measureText(cr, "A", {});
    // A character outside ASCII, so that the font lookup for such text also happens before the
    // threads start.
    assetgen::measureText(cr, "\xe4\xb8\xad", {});
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

// Files the previous full run listed that this run did not write.
void removeStale(const std::string& outDir, const assetgen::Manifest& previous,
                 const assetgen::Manifest& now) {
    std::set<std::string> written;
    for (const auto& f : now.files()) written.insert(f.path);
    for (const auto& f : previous.files()) {
        // A listed path with ".." in it is left alone, since it could lead out of outDir.
        if (written.count(f.path) || f.path.find("..") != std::string::npos) continue;
        std::error_code ec;
        // Passing an error code keeps remove from throwing; a file that is already gone or cannot
        // be deleted is passed over.
        std::filesystem::remove(outDir + "/" + f.path, ec);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, galleryDir, only, sourceDir = MORVALIND_ASSET_SOURCE_DIR;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it again as an argument. False means the command line ended first.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        if (arg == "--gallery") {
            if (!value(galleryDir)) return usage();
        } else if (arg == "--only") {
            if (!value(only)) return usage();
        } else if (arg == "--source") {
            if (!value(sourceDir)) return usage();
        } else if (arg == "--list") {
            list = true;
        } else if (!arg.empty() && arg[0] != '-' && outDir.empty()) {
            // The first plain word becomes the output directory. A second one, like an unknown
            // option, falls through to the usage text.
            outDir = arg;
        } else {
            return usage();
        }
    }
    std::vector<assetgen::t_module> modules = assetgen::registeredModules();
    // Comes before the check for an output directory, so --list works without one.
    if (list) {
        for (const auto& m : modules) std::printf("%s\n", m.name.c_str());
        return 0;
    }
    if (outDir.empty()) return usage();
    if (!only.empty()) {
        // Keeps just the module asked for; an empty list then means that the name is unknown.
        std::erase_if(modules, [&](const assetgen::t_module& m) { return m.name != only; });
        if (modules.empty()) {
            std::fprintf(stderr, "assetgen: no module \"%s\" (try --list)\n", only.c_str());
            return 2;
        }
    }
    std::error_code ec;
    // A directory that already exists is no error here.
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot create %s\n", outDir.c_str());
        return 1;
    }
    warmUpFonts();

    const auto start = std::chrono::steady_clock::now();
    assetgen::Manifest manifest;
    // Atomic because the modules run side by side and share this flag through their contexts.
    std::atomic<bool> failed{false};
    assetgen::parallelFor(modules.size(), [&](size_t i) {
        const auto t0 = std::chrono::steady_clock::now();
        // Each module has its own context, while the manifest and the failure flag are common to
        // all of them. The steps after the loop count on every module having finished.
        assetgen::Context ctx(outDir, sourceDir, manifest, failed, modules[i].name);
        modules[i].fn(ctx);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("assetgen: %-16s %.2f s\n", modules[i].name.c_str(), s);
        std::fflush(stdout);
    });

    const std::string manifestPath = outDir + "/manifest.txt";
    // After an --only run the files of all other modules would look stale and be deleted, so
    // removal belongs to full runs. The old manifest has to be read here, before the write below
    // replaces it at the same path.
    if (only.empty()) {
        assetgen::Manifest previous;
        if (std::filesystem::exists(manifestPath) && previous.read(manifestPath))
            removeStale(outDir, previous, manifest);
    }
    if (!manifest.write(manifestPath)) failed = true;
    if (!galleryDir.empty() && !assetgen::writeGallery(manifest, outDir, galleryDir)) failed = true;

    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %zu files in %.1f s%s\n", manifest.files().size(), total,
                failed ? ", FAILED" : "");
    // Status 1 means that something failed while working, 2 that the command line was wrong.
    return failed ? 1 : 0;
}
