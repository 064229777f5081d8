/*
 * Joins output and source names to their folders, moves whole files in and out in binary mode, and
 * records failures in one flag. Writing goes from text to bytes, to the raw write, and only then
 * to the manifest, so a file that failed to write is not registered. Each error path here ends in
 * the same call, which logs one line and raises an atomic flag held by reference. The parallel
 * loop is independent of that state and hands out indices through a shared counter.
 */
#include "tools/assetgen/Context.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/Log.h"

namespace assetgen {

namespace {

// An empty folder stays empty, so names joined to it remain relative instead of starting at the
// root "/".
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

Context::Context(std::string outDir, std::string sourceDir, Manifest& manifest, std::atomic<bool>& failed,
                 std::string moduleName)
    : m_outDir(withSlash(std::move(outDir))),
      m_sourceDir(withSlash(std::move(sourceDir))),
      m_manifest(manifest),
      m_failed(failed),
      m_moduleName(std::move(moduleName)) {}

std::string Context::outPath(const std::string& name) const {
    std::string full = m_outDir + name;
    std::error_code ec;
    // The error code is dropped: if the folder could not be made, opening the file in writeRaw
    // fails and is reported there.
    std::filesystem::create_directories(std::filesystem::path(full).parent_path(), ec);
    return full;
}

bool Context::readSource(const std::string& name, std::string& out) {
    std::ifstream in(sourcePath(name), std::ios::binary);
    if (!in) {
        fail("no source %s", sourcePath(name).c_str());
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

bool Context::writeRaw(const std::string& name, const void* data, size_t size) {
    std::string path = outPath(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    // Closing before the test flushes buffered bytes, so an error that shows only at the flush is
    // also caught.
    out.close();
    if (!out) {
        fail("cannot write %s", path.c_str());
        return false;
    }
    return true;
}

bool Context::writeFile(const std::string& name, const std::vector<uint8_t>& bytes, KIND kind) {
    if (!writeRaw(name, bytes.data(), bytes.size())) return false;
    if (!m_manifest.addFile(kind, name)) {
        fail("cannot register %s", name.c_str());
        return false;
    }
    return true;
}

bool Context::writeText(const std::string& name, const std::string& text, KIND kind) {
    return writeFile(name, std::vector<uint8_t>(text.begin(), text.end()), kind);
}

void Context::fail(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // Messages longer than 1023 characters are cut, not overrun.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    platform::logLine("assetgen[%s]: %s\n", m_moduleName.c_str(), buffer);
    m_failed = true;
}

unsigned hardwareThreads() {
    unsigned n = std::thread::hardware_concurrency();
    // The standard library returns 0 when the count is unknown.
    return n == 0 ? 2 : n;
}

void parallelFor(size_t count, const std::function<void(size_t)>& fn) {
    if (count == 0) return;
    // The caller is one of the workers: 3 jobs on 8 threads start 2 threads.
    size_t workers = std::min<size_t>(count, hardwareThreads());
    if (workers <= 1) {
        for (size_t i = 0; i < count; ++i) fn(i);
        return;
    }
    std::atomic<size_t> next{0};
    auto work = [&] {
        // fetch_add returns the old value, so no two workers get the same index; each worker stops
        // at its first index past the end.
        for (size_t i; (i = next.fetch_add(1)) < count;) fn(i);
    };
    std::vector<std::thread> threads;
    threads.reserve(workers - 1);
    for (size_t t = 1; t < workers; ++t) threads.emplace_back(work);
    work();
    // The threads use next and fn by reference, so they must finish before this returns.
    for (auto& t : threads) t.join();
}

}  // namespace assetgen
