// Compress and Decompress: raw DEFLATE (no zlib or gzip wrapper) carried as padded Base64.
#include "common/ExtensionUtils.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

namespace
{

std::string FromBase64(const std::string& text)
{
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text)
    {
        if (c == '=')
        {
            break;
        }
        bits = (bits << 6) | static_cast<std::uint32_t>(alphabet.find(c));
        count += 6;
        if (count >= 8)
        {
            count -= 8;
            out.push_back(static_cast<char>((bits >> count) & 0xFF));
        }
    }
    return out;
}

// Inflates with zlib directly; windowBits decides which wrapper is expected.
bool Inflates(const std::string& bytes, int windowBits, std::string& out)
{
    z_stream zs{};
    if (inflateInit2(&zs, windowBits) != Z_OK)
    {
        return false;
    }
    char buffer[4096];
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    int rc = Z_OK;
    out.clear();
    while (rc == Z_OK)
    {
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = sizeof buffer;
        rc = inflate(&zs, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - zs.avail_out);
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0)
        {
            break;
        }
    }
    inflateEnd(&zs);
    return rc == Z_STREAM_END;
}

const std::string kTexts[] = {
    "",
    "a",
    "Hello World",
    "Grüße, Zoë! € ¥ 日本語のテキスト 😀🎲",
    std::string("nul\0inside", 10),
    std::string(20000, 'x'),
    "{\"Save\":[{\"PlayerCount\":4,\"Money\":[1000,850,1200,40],},],}",
};

TEST(Compression, RoundTripGivesBackTheVeryText)
{
    for (const auto& text : kTexts)
    {
        const std::string packed = ExtensionUtils::Compress(text);
        EXPECT_EQ(ExtensionUtils::Decompress(packed), text) << text.substr(0, 40);
        EXPECT_EQ(ExtensionUtils::TryDecompress(packed), text);
    }
}

TEST(Compression, WireFormIsPaddedStandardBase64OfARawDeflateStream)
{
    for (const auto& text : kTexts)
    {
        const std::string packed = ExtensionUtils::Compress(text);
        ASSERT_EQ(packed.size() % 4, 0u);
        EXPECT_EQ(
            packed.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
        const std::string bytes = FromBase64(packed);
        std::string inflated;
        EXPECT_TRUE(Inflates(bytes, -MAX_WBITS, inflated)) << "not raw DEFLATE";
        EXPECT_EQ(inflated, text);
        EXPECT_FALSE(Inflates(bytes, MAX_WBITS, inflated)) << "carries a zlib header";
    }
    // The empty text is one empty final block; a long run shrinks well below its size.
    EXPECT_EQ(ExtensionUtils::Compress(""), "AwA=");
    EXPECT_LT(ExtensionUtils::Compress(std::string(20000, 'x')).size(), 200u);
}

TEST(Compression, DecompressReadsStreamsMadeElsewhere)
{
    // A stored block, a fixed-Huffman block and a text of several code points.
    EXPECT_EQ(ExtensionUtils::Decompress("AQUA+v9oZWxsbw=="), "hello");
    EXPECT_EQ(ExtensionUtils::Decompress("SwQA"), "a");
    EXPECT_EQ(ExtensionUtils::Decompress("cy86vOfw/FSFD/NnNAAA"), "Grüße 😀");
    // White space of a pasted text between the groups is skipped.
    EXPECT_EQ(ExtensionUtils::Decompress("AQUA\n+v9o ZWxsbw=="), "hello");
}

TEST(Compression, BrokenInputFailsToTheCaller)
{
    const std::string hello = ExtensionUtils::Compress("hello world, hello world");
    const std::string cases[] = {
        "not base64!",                             // characters outside the alphabet
        "AwA",                                     // not a whole number of groups
        "A=wA",                                    // padding in the middle
        "AwA=AwA=",                                // padding before the end
        "////",                                    // bytes that are no DEFLATE block
        "eJzLSM3JyQcABiwCFQ==",                    // a zlib-wrapped stream, not raw
        hello.substr(0, hello.size() / 2 / 4 * 4), // cut short
        "AwAA",                                    // a whole stream followed by an extra byte
        "",                                        // no stream at all
    };
    for (const auto& text : cases)
    {
        EXPECT_THROW((void)ExtensionUtils::Decompress(text), std::invalid_argument) << text;
        EXPECT_FALSE(ExtensionUtils::TryDecompress(text).has_value()) << text;
    }
}

} // namespace
