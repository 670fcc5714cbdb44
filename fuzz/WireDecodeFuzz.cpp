#include "engine/net/Wire.h"

#include <cstdint>
#include <cstdlib>

// Any input either decodes or is refused with an error; what decodes encodes again, and
// that encoding decodes to the same bytes (the codec agrees with itself).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine::net::wire;
    const DecodeResult decoded = Decode({data, size});
    if (!decoded.message) {
        if (decoded.error.empty()) std::abort();
        return 0;
    }
    const EncodeResult first = Encode(*decoded.message);
    if (!first.ok()) std::abort();
    const DecodeResult again = Decode(first.bytes);
    if (!again.message || Encode(*again.message).bytes != first.bytes) std::abort();
    return 0;
}
