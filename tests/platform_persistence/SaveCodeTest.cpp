/*
 * Checks the text form of a save by turning content into a code with EncodeSaveCode and reading it
 * back with DecodeSaveCode. The result of a read holds either the content or an error text, and
 * the tests look at both sides. Codes that the encoder would not produce are built by hand:
 * Compress packs raw entry bytes and CodeOf wraps them with a matching checksum, so that a refusal
 * has to come from a later step than the checksum.
 */
#include "platform/persistence/SaveCode.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace persistence_test {
namespace {

using engine::DecodeSaveCode;
using engine::EncodeSaveCode;
using engine::SaveContent;

SaveContent Sample() {
    SaveContent content;
    // The explicit length 19 keeps the zero byte in the middle, which would otherwise end the
    // string, and takes in the literal's own closing zero as the last byte.
    content.files = {{"/mf_UpgradeData", R"({"breedingData":{"currentLevel":3}})"},
                     {"/AllTruckData", std::string("bytes \0 and \xff kept", 19)}};
    // One value of each preference type, with the hard cases among them: the lowest int, and a
    // string that is not valid UTF-8.
    content.preferences = {{"mf_gamecurrency", std::string("1.5|3")},
                           {"IsFirstLaunch", 1},
                           {"lowest", std::numeric_limits<int>::min()},
                           {"volume", 0.75f},
                           {"odd text", std::string("\xc3\x28", 2)}};
    return content;
}

// A code made by hand from packed bytes, so that its checksum is right whatever it holds.
std::string CodeOf(const std::string& compressed, int version = engine::kSaveCodeVersion) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string base64;
    // Base64 by hand: three bytes make a 24-bit group, cut into four 6-bit digits. With n bytes in
    // the last group, n + 1 digits are written and the rest is padding, so the single byte 0x46
    // gives "Rg==".
    for (std::size_t i = 0; i < compressed.size(); i += 3) {
        std::uint32_t group = 0;
        const std::size_t n = std::min<std::size_t>(3, compressed.size() - i);
        // Bytes past the end count as zero, which keeps the present ones at the top of the group.
        for (std::size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < n ? std::uint8_t(compressed[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k) base64 += k <= n ? kDigits[(group >> (18 - 6 * k)) & 63] : '=';
    }
    // Eight hex digits and the closing zero.
    char checksum[9];
    // The checksum covers the packed bytes, not the base64 text or the version before it.
    std::snprintf(
        checksum, sizeof checksum, "%08x",
        unsigned(crc32(0, reinterpret_cast<const Bytef*>(compressed.data()), uInt(compressed.size()))));
    return "dalvony-save " + std::to_string(version) + " " + checksum + " " + base64;
}

std::string Compress(const std::string& bytes) {
    // On entry size tells compress how much room there is; on return it holds the bytes really
    // written, which the resize below cuts to.
    uLongf size = compressBound(uLong(bytes.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
             uLong(bytes.size()));
    out.resize(size);
    return out;
}

TEST(SaveCodeTest, ACodeGivesBackEveryFileAndPreferenceExactly) {
    const SaveContent sample = Sample();
    const std::string code = EncodeSaveCode(sample);
    EXPECT_TRUE(code.starts_with("dalvony-save 1 "));
    EXPECT_EQ(code.find('\n'), std::string::npos);

    // Broken over lines and surrounded by blanks, as a mail or a text editor may leave it.
    std::string wrapped = "\n  " + code.substr(0, 40);
    // The first 40 characters reach past the 24 of prefix, version and checksum, so the breaks
    // fall inside the base64 data.
    for (std::size_t at = 40; at < code.size(); at += 60) wrapped += "\r\n" + code.substr(at, 60);
    for (const std::string& text : {code, wrapped + "\n\n"}) {
        const engine::SaveCodeRead read = DecodeSaveCode(text);
        // Stops the test here on a refusal, as the lines below read through content.
        ASSERT_TRUE(read.content) << read.error;
        EXPECT_EQ(read.content->files, sample.files);
        EXPECT_EQ(read.content->preferences, sample.preferences);
    }
}

TEST(SaveCodeTest, AFloatKeepsItsExactBits) {
    SaveContent content;
    content.preferences = {{"nan", std::numeric_limits<float>::quiet_NaN()}, {"negative zero", -0.0f}};
    const engine::SaveCodeRead read = DecodeSaveCode(EncodeSaveCode(content));
    ASSERT_TRUE(read.content) << read.error;
    // NaN differs from itself and -0.0 equals 0.0, so a plain comparison would fail on the first
    // and prove nothing on the second.
    EXPECT_TRUE(std::isnan(std::get<float>(read.content->preferences[0].second)));
    EXPECT_TRUE(std::signbit(std::get<float>(read.content->preferences[1].second)));
}

// Whatever single byte of a code is changed, the code is refused rather than read as another save.
TEST(SaveCodeTest, EveryChangedByteIsRefused) {
    const std::string code = EncodeSaveCode(Sample());
    for (std::size_t at = 0; at < code.size(); ++at) {
        // 0x01 gives a neighbouring character, such as 'B' to 'C', while 0x20 swaps the case of a
        // letter, which also tries upper-case digits in the checksum.
        for (const char flip : {char(0x01), char(0x20)}) {
            std::string changed = code;
            changed[at] = char(changed[at] ^ flip);
            const engine::SaveCodeRead read = DecodeSaveCode(changed);
            // The byte is shown as a number because it may not be printable.
            EXPECT_FALSE(read.content) << "byte " << at << " changed to " << int(changed[at]);
            EXPECT_FALSE(read.error.empty());
        }
    }
}

TEST(SaveCodeTest, CodesThatAreNotWholeAreRefusedWithTheirReason) {
    const std::string code = EncodeSaveCode(Sample());
    // Just the version digit differs; data and checksum stay right, so the version alone must
    // cause the refusal.
    const std::string newer = "dalvony-save 2" + code.substr(std::string("dalvony-save 1").size());
    // The reason is a piece of the expected error text, not the whole of it.
    struct Case {
        std::string what, code, reason;
    };
    // A packed entry is a type letter, a four-byte name length with the low byte first, the name,
    // a value length of the same form, and the value. "F", 2, "/a", 1, "x" is thus 1 + 4 + 2 + 4 +
    // 1 = 12 bytes, the length given to std::string so that the zeros survive. The entry cut short
    // has its whole five-byte name but ends before the value length.
    const std::vector<Case> cases = {
        {"empty", "", "not a save code"},
        {"garbage", "\x89PNG\r\n\x1a\n and more", "not a save code"},
        {"the prefix alone", "dalvony-save", "no version"},
        {"cut after the checksum", code.substr(0, 24), "damaged"},
        {"cut in the middle", code.substr(0, code.size() / 2), "damaged"},
        {"the last character gone", code.substr(0, code.size() - 1), "damaged"},
        {"a newer version", newer, "newer version"},
        {"an upper-case checksum", code.substr(0, 15) + "FFFFFFFF" + code.substr(23), "checksum"},
        {"data that is not zlib", CodeOf("not compressed at all"), "does not unpack"},
        {"an entry cut short", CodeOf(Compress(std::string("F\x05\0\0\0/mf_U", 10))), "cut short"},
        {"a file twice",
         CodeOf(Compress(std::string("F\x02\0\0\0/a\x01\0\0\0x", 12) +
                         std::string("F\x02\0\0\0/a\x01\0\0\0y", 12))),
         "twice"},
        {"an unknown type", CodeOf(Compress(std::string("Q\x01\0\0\0k\x04\0\0\0abcd", 14))), "known type"},
        {"an int of the wrong size", CodeOf(Compress(std::string("I\x01\0\0\0k\x02\0\0\0ab", 12))),
         "known type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::SaveCodeRead read = DecodeSaveCode(c.code);
        EXPECT_FALSE(read.content);
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
    }
}

TEST(SaveCodeTest, ACodeThatUnpacksPastTheLimitIsRefused) {
    // One repeated byte packs very small, so the code itself is short and passes its checksum; the
    // limit has to be met while unpacking, and gives the same error as data that is not zlib.
    const std::string huge = Compress(std::string(engine::kSaveCodeMaxBytes + 1, 'F'));
    const engine::SaveCodeRead read = DecodeSaveCode(CodeOf(huge));
    EXPECT_FALSE(read.content);
    EXPECT_NE(read.error.find("does not unpack"), std::string::npos) << read.error;
}

}  // namespace
}  // namespace persistence_test
