// What a generator module gets: where to write, where the readable sources are, the shared
// manifest, and a way to report failure. One Context per module run; the manifest is shared.
// Does not draw: Canvas, SheetBuilder and PictureWriter do.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

class Context {
public:
    Context(std::string outDir, std::string sourceDir, Manifest& manifest, std::atomic<bool>& failed,
            std::string moduleName);

    // The output folder, ending with '/'.
    const std::string& outDir() const { return m_outDir; }
    // The repository's assets/ folder (readable sources), ending with '/'.
    const std::string& sourceDir() const { return m_sourceDir; }
    Manifest& manifest() { return m_manifest; }
    const std::string& moduleName() const { return m_moduleName; }

    // Full path of an output name (relative to the output folder); sub-folders are created.
    std::string outPath(const std::string& name) const;
    std::string sourcePath(const std::string& name) const { return m_sourceDir + name; }
    // Reads a source file whole; false (one logged line, failure recorded) when missing.
    bool readSource(const std::string& name, std::string& out);

    // Writes bytes under an output name and registers the file with its kind. False, with the
    // failure recorded, when writing or registering fails.
    bool writeFile(const std::string& name, const std::vector<uint8_t>& bytes, KIND kind);
    bool writeText(const std::string& name, const std::string& text, KIND kind);
    // Writes without registering (SheetBuilder and PictureWriter register richer entries).
    bool writeRaw(const std::string& name, const void* data, size_t size);

    // Logs one line ("assetgen[module]: ...") and makes the run fail.
    void fail(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool failed() const { return m_failed.load(); }

private:
    std::string m_outDir;
    std::string m_sourceDir;
    Manifest& m_manifest;
    std::atomic<bool>& m_failed;
    std::string m_moduleName;
};

// Runs fn(0) ... fn(count - 1) on up to hardwareThreads() threads; returns when all are done.
// fn must not throw. Order of calls is unspecified, so results must go to per-index slots.
void parallelFor(size_t count, const std::function<void(size_t)>& fn);
unsigned hardwareThreads();

}  // namespace assetgen
