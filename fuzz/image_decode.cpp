// Pictures (PNG and PVR) on arbitrary bytes: nothing crashes, a refused picture is empty, and a
// decoded one holds exactly its pixels and survives writing and reading back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/render/Image.h"

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}

void checkRoundTrip(const platform::Image& picture, const std::vector<uint8_t>& encoded) {
    check(!encoded.empty());
    platform::Image again;
    check(again.initWithData(encoded.data(), encoded.size()));
    check(again.getWidth() == picture.getWidth() && again.getHeight() == picture.getHeight());
    check(again.getData() == picture.getData());
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every refused picture logs a line; the fuzzer reports on stderr.
    return std::freopen("/dev/null", "w", stdout) == nullptr ? 1 : 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Image picture;
    if (!picture.initWithData(data, size)) {
        check(picture.isEmpty() && picture.getData().empty());
        return 0;
    }
    check(!picture.isEmpty());
    check(picture.getData().size() == size_t(picture.getWidth()) * picture.getHeight() * 4);
    check(picture.getSourceFormat() == platform::Image::detectFormat(data, size));
    checkRoundTrip(picture, picture.encodePng());
    checkRoundTrip(picture, picture.encodePvr());
    return 0;
}
