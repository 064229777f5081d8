// Base64Enc on arbitrary bytes: decoding any text never fails or overruns, and any bytes
// survive encoding and decoding unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/data/Base64Enc.h"
#include "src/data/ScrambleKey.h"

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::string decoded = Base64Enc::decode(text);
    check(decoded.size() <= size / 4 * 3 + 2);

    const std::string encoded = Base64Enc::encode(data, static_cast<uint32_t>(size));
    check(encoded.size() == (size + 2) / 3 * 4);
    check(Base64Enc::decode(encoded) == text);
    // Anything after the scrambled text is ignored.
    check(Base64Enc::decode(encoded + "\n" + text) == text);

    for (size_t i = 0; i < size && i < 8; ++i) {
        const int32_t position = static_cast<int32_t>(data[i]) * 65536 + static_cast<int32_t>(i);
        check(static_cast<float>(Base64Enc::sinslip(position)) <= Base64Enc::kSlipAmplitude);
    }
    return 0;
}
