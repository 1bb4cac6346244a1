/*
 * Turns a set of save files and preferences into one line of text and back. Encoding packs the
 * entries into tagged, length-prefixed bytes, compresses them, and writes prefix, version,
 * checksum and base64 data separated by single spaces. Decoding undoes these steps in reverse and
 * stops at the first one that fails, with a message for it. The checksum covers the compressed
 * bytes, so it is compared before anything is inflated. A caller gets either the whole content or
 * an error, not a partly read save.
 */
#include "platform/persistence/SaveCode.h"

#include <zlib.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <set>
#include <utility>

namespace engine {
namespace {

// A character's position here is its six-bit value: Base64 indexes the table and FromBase64
// searches it. '=' is absent, so a search for it gives npos.
constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The tag of each entry of the binary form; files first, then preferences by their type.
enum Tag : char { kFileTag = 'F', kIntTag = 'I', kFloatTag = 'R', kTextTag = 'T' };

// Four bytes, lowest first, whatever the machine's byte order: 258 becomes 02 01 00 00. Int and
// float values go through here too, and Unpacker::Number reads them back.
void PutLength(std::string& out, std::size_t length) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(char((length >> shift) & 0xff));
}

// The lengths come before the bytes, so names and values may hold any byte, zeros included. A file
// "a" holding "hi" takes 1 + 4 + 1 + 4 + 2 = 12 bytes.
void PutEntry(std::string& out, Tag tag, std::string_view name, std::string_view value) {
    out.push_back(tag);
    PutLength(out, name.size());
    out.append(name);
    PutLength(out, value.size());
    out.append(value);
}

std::string Packed(const SaveContent& content) {
    std::string out;
    for (const auto& [name, text] : content.files) PutEntry(out, kFileTag, name, text);
    for (const auto& [key, value] : content.preferences) {
        if (const int* i = std::get_if<int>(&value)) {
            std::string bytes;
            // Negative values travel as their two's complement bits: -1 is written as ff ff ff ff
            // and cast back to int when read.
            PutLength(bytes, std::uint32_t(*i));
            PutEntry(out, kIntTag, key, bytes);
        } else if (const float* f = std::get_if<float>(&value)) {
            // The bits are copied rather than printed as decimal, so the value returns exactly.
            // 1.0f has the bits 3f800000 and is written as 00 00 80 3f.
            std::uint32_t bits = 0;
            std::memcpy(&bits, f, sizeof bits);
            std::string bytes;
            PutLength(bytes, bits);
            PutEntry(out, kFloatTag, key, bytes);
        } else {
            PutEntry(out, kTextTag, key, std::get<std::string>(value));
        }
    }
    return out;
}

// Reads the binary form; false with `error` set at the first fault.
class Unpacker {
public:
    explicit Unpacker(std::string_view bytes) : rest_(bytes) {}

    // Entries are added to `content` as they are read, so after a failure it holds those before
    // the fault; DecodeSaveCode then drops it.
    bool Read(SaveContent& content, std::string& error) {
        // The bool tells files from preferences, so a file and a preference may share a name. Two
        // preferences with one key clash even when their types differ.
        std::set<std::pair<bool, std::string>> seen;
        while (!rest_.empty()) {
            const char tag = rest_.front();
            rest_.remove_prefix(1);
            std::string_view name, value;
            if (!Field(name) || !Field(value)) return Fail(error, "an entry is cut short");
            if (name.empty()) return Fail(error, "an entry has no name");
            const bool file = tag == kFileTag;
            if (!seen.emplace(file, std::string(name)).second)
                return Fail(error, std::string(file ? "the file " : "the preference ") + std::string(name) +
                                       " is there twice");
            if (file) {
                content.files.emplace_back(name, value);
            } else if (std::optional<PrefValue> preference = Preference(tag, value)) {
                content.preferences.emplace_back(name, std::move(*preference));
            } else {
                return Fail(error, "the preference " + std::string(name) + " is not of a known type");
            }
        }
        return true;
    }

private:
    static bool Fail(std::string& error, std::string why) {
        error = "damaged: " + std::move(why);
        return false;
    }

    // The cast to an unsigned byte matters where char is signed: ff would otherwise widen to all
    // ones and overwrite the higher bytes. Needs four bytes.
    static std::uint32_t Number(std::string_view four) {
        std::uint32_t n = 0;
        for (int i = 3; i >= 0; --i) n = (n << 8) | std::uint8_t(four[std::size_t(i)]);
        return n;
    }

    // Takes a length and that many bytes off the front. Both sizes are checked first, since
    // remove_prefix past the end is undefined. The result is a view into the unpacked string, so
    // callers copy what they keep.
    bool Field(std::string_view& field) {
        if (rest_.size() < 4) return false;
        const std::uint32_t length = Number(rest_.substr(0, 4));
        rest_.remove_prefix(4);
        if (length > rest_.size()) return false;
        field = rest_.substr(0, length);
        rest_.remove_prefix(length);
        return true;
    }

    static std::optional<PrefValue> Preference(char tag, std::string_view value) {
        if (tag == kTextTag) return PrefValue(std::string(value));
        // Every kind but text is exactly four bytes; this also guards Number, which reads four[3].
        if (value.size() != 4) return std::nullopt;
        const std::uint32_t bits = Number(value);
        if (tag == kIntTag) return PrefValue(std::int32_t(bits));
        if (tag != kFloatTag) return std::nullopt;
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        return PrefValue(f);
    }

    std::string_view rest_;
};

std::string Compressed(const std::string& bytes) {
    // compressBound gives the worst-case size; compress2 then replaces it with the size really
    // used, to which the string is cut.
    uLongf size = compressBound(uLong(bytes.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
              uLong(bytes.size()), Z_BEST_COMPRESSION);
    out.resize(size);
    return out;
}

// Inflates at most kSaveCodeMaxBytes; nothing when the data is not one whole zlib stream.
std::optional<std::string> Decompressed(std::string_view bytes) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    std::string out;
    std::array<char, 64 * 1024> buffer{};
    int code = Z_OK;
    // The limit is tested between rounds, so the output can pass it by at most one buffer before
    // the loop ends; the check below then refuses it.
    while (code == Z_OK && out.size() <= kSaveCodeMaxBytes) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = uInt(buffer.size());
        code = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer.data(), buffer.size() - stream.avail_out);
        if (code == Z_BUF_ERROR && stream.avail_in == 0) break;  // the stream is cut short
    }
    // Input left over after the end of the stream also counts as damage.
    const bool whole = code == Z_STREAM_END && stream.avail_in == 0 && out.size() <= kSaveCodeMaxBytes;
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    return out;
}

// Each three bytes give four digits; a last group of n bytes gives n + 1 digits and is filled up
// with '='. "Ma" is the group 4d6100, whose six-bit parts 19, 22 and 4 give "TWE=".
std::string Base64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k) group = (group << 8) | (k < n ? std::uint8_t(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            out.push_back(k <= n ? kBase64[(group >> (18 - 6 * k)) & 0x3f] : '=');
    }
    return out;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Strict base64 (padding required, white space skipped); nothing for anything else.
std::optional<std::string> FromBase64(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (!IsSpace(c)) digits.push_back(c);
    // Counted after white space is dropped, so a code broken over several lines still passes.
    if (digits.size() % 4 != 0) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < digits.size(); i += 4) {
        std::uint32_t group = 0;
        int padding = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = digits[i + k];
            const std::size_t value = kBase64.find(c);
            // Padding may stand only in the last two places of the last group. An '=' elsewhere is
            // refused as an unknown digit, and a digit after padding, as in "TQ=A", is refused
            // too.
            const bool pad = c == '=' && i + 4 == digits.size() && k >= 2;
            if (!pad && (value == std::string_view::npos || padding > 0)) return std::nullopt;
            padding += pad ? 1 : 0;
            group = (group << 6) | (pad ? 0u : std::uint32_t(value));
        }
        // The bits under the padding are zero in a code we wrote; others would read as the same bytes.
        if (padding > 0 && (group & ((1u << (8 * padding)) - 1)) != 0) return std::nullopt;
        for (int k = 0; k < 3 - padding; ++k) out.push_back(char((group >> (16 - 8 * k)) & 0xff));
    }
    return out;
}

std::uint32_t Checksum(std::string_view bytes) {
    return std::uint32_t(
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

// The next word of `rest` up to a space, which is taken off with it.
std::string_view NextWord(std::string_view& rest) {
    // Without a space the rest is the word, and the clamp below keeps the removal inside the view.
    // Two spaces in a row give an empty word.
    const std::size_t end = std::min(rest.find(' '), rest.size());
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(std::min(rest.size(), end + 1));
    return word;
}

// The whole word must be the number: "12x", an empty word or a value too large for T gives
// nothing.
template <class T>
std::optional<T> Number(std::string_view word, int base) {
    T value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    if (error != std::errc() || end != word.data() + word.size() || word.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::string EncodeSaveCode(const SaveContent& content) {
    const std::string compressed = Compressed(Packed(content));
    // Eight hex digits and the closing zero.
    char checksum[9];
    std::snprintf(checksum, sizeof checksum, "%08x", unsigned(Checksum(compressed)));
    return std::string(kSaveCodePrefix) + " " + std::to_string(kSaveCodeVersion) + " " + checksum + " " +
           Base64(compressed);
}

SaveCodeRead DecodeSaveCode(std::string_view code) {
    while (!code.empty() && IsSpace(code.front())) code.remove_prefix(1);
    while (!code.empty() && IsSpace(code.back())) code.remove_suffix(1);
    // Base64 takes a third more room than its bytes, and those may not unpack to less.
    if (code.size() > kSaveCodeMaxBytes / 3 * 4 + 64) return {std::nullopt, "too long to be a save code"};
    std::string_view rest = code;
    if (NextWord(rest) != kSaveCodePrefix) return {std::nullopt, "not a save code"};
    const std::optional<int> version = Number<int>(NextWord(rest), 10);
    if (!version || *version < 1) return {std::nullopt, "not a save code (no version)"};
    // Tested before the checksum and data, so a newer code gets this message even if the rest of
    // it is laid out differently.
    if (*version > kSaveCodeVersion)
        return {std::nullopt, "made by a newer version of the game (code version " +
                                  std::to_string(*version) + "); update the game to import it"};
    const std::string_view checksumWord = NextWord(rest);
    const std::optional<std::uint32_t> checksum = Number<std::uint32_t>(checksumWord, 16);
    // from_chars also takes capital hex digits and shorter words; only the form EncodeSaveCode
    // writes is accepted.
    const bool lowerHex = checksumWord.find_first_not_of("0123456789abcdef") == std::string_view::npos;
    if (!checksum || checksumWord.size() != 8 || !lowerHex)
        return {std::nullopt, "not a save code (no checksum)"};
    const std::optional<std::string> compressed = FromBase64(rest);
    if (!compressed) return {std::nullopt, "damaged: not base64 data"};
    if (Checksum(*compressed) != *checksum) return {std::nullopt, "damaged: the checksum does not match"};
    const std::optional<std::string> packed = Decompressed(*compressed);
    if (!packed) return {std::nullopt, "damaged: the data does not unpack"};
    SaveCodeRead read{SaveContent{}, {}};
    if (!Unpacker(*packed).Read(*read.content, read.error)) read.content.reset();
    return read;
}

}  // namespace engine
