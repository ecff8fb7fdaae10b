// The compressed-text helpers: outside text either decompresses or is refused without throwing,
// and any text survives its own compression.
#include "FuzzSupport.h"
#include "common/ExtensionUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Quiet();
    const std::string text(fuzz::Text(data, size));
    const auto opened = ExtensionUtils::TryDecompress(text);
    if (opened)
    {
        fuzz::Check(ExtensionUtils::Decompress(text) == *opened, "the two readers agree");
    }
    const std::string packed = ExtensionUtils::Compress(text);
    const auto back = ExtensionUtils::TryDecompress(packed);
    fuzz::Check(back && *back == text, "compression round trip");
    return 0;
}
