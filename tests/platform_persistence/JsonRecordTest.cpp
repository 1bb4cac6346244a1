/*
 * Converts records to JSON text with ToJson and back with FromJson, checking both the exact text
 * and the values read. Sample() fills the saved fields of EveryField with awkward non-default
 * values and serves both as the record to write and as the already filled target of a read. A
 * field that reading forgets to reset, or changes although the read failed, therefore shows up in
 * a plain comparison.
 */
#include "platform/persistence/JsonRecord.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "tests/platform_persistence/EveryFieldRecord.h"

namespace persistence_test {
namespace {

using persistence_money::Amount;

// Gives each saved field a value other than its default and leaves cache at 0. A field added to
// EveryField needs such a value here too, or the tests that read into a filled record cannot tell
// whether it was reset.
EveryField Sample() {
    EveryField record;
    record.flag = true;
    record.count = std::numeric_limits<std::int32_t>::min();
    record.total = std::numeric_limits<std::int64_t>::max();
    record.small = 65535;
    record.ratio = 0.1f;
    record.precise = 1.0 / 3.0;
    // The quotes and the newline need escaping in JSON, while \xc3\xa9 is a valid two-byte UTF-8
    // character that must come back unchanged.
    record.label = "Koe \"Bella\" \xc3\xa9\n";
    record.breed = Breed::Brown;
    record.position = {1.5f, -2.25f, 1e-3f};
    record.amount = {9.99, 308};
    record.counts = {0, -1, 2147483647};
    record.amounts = {{5, 3}, {0.5001, 4}};
    record.path = {{0, 0, 0}, {FLT_MAX, -FLT_MAX, FLT_MIN}};
    return record;
}

TEST(JsonRecord, WritesCompactFieldsInDeclarationOrder) {
    EveryField record;
    record.flag = true;
    record.count = 3;
    record.ratio = 0.1f;
    record.breed = Breed::Brown;
    record.position = {1, 0.5f, -2};
    record.amount = {5, 3};
    record.counts = {1, 2};
    record.amounts = {{10, 0}};
    // Whole floats keep a decimal part, the enum is written as its number, and the unsaved cache
    // does not appear.
    EXPECT_EQ(engine::ToJson(record),
              R"({"flag":true,"count":3,"total":0,"small":0,"ratio":0.1,"precise":0.0,"label":"","breed":1,)"
              R"("position":{"x":1.0,"y":0.5,"z":-2.0},"amount":{"Value":5.0,"Exp":3},"counts":[1,2],)"
              R"("amounts":[{"Value":10.0,"Exp":0}],"path":[]})");
}

TEST(JsonRecord, EveryFieldTypeRoundTrips) {
    const EveryField written = Sample();
    EveryField read;
    const engine::JsonResult result = engine::FromJson(engine::ToJson(written), read);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(read, written);
}

TEST(JsonRecord, FloatsUseTheShortestTextThatReadsBack) {
    const float cases[] = {0.1f,    1.0f / 3.0f, 16777216.0f,   3.4e-5f,
                           FLT_MAX, FLT_MIN,     -FLT_TRUE_MIN, 123456.789f};
    for (float value : cases) {
        // to_chars without a precision gives the shortest digits that read back to the same float;
        // one byte is held back for the terminator, which it does not write.
        char shortest[64];
        *std::to_chars(shortest, shortest + sizeof shortest - 1, value).ptr = '\0';
        const engine::Vec3 written{value, 0, 0};
        const std::string text = engine::ToJson(written);
        engine::Vec3 read{7, 7, 7};
        ASSERT_TRUE(engine::FromJson(text, read)) << text;
        EXPECT_EQ(read.x, value) << text;
        // nlohmann may spell the exponent differently ("1e-05"); the digits must be the shortest.
        const std::string digits = std::string(shortest).substr(0, std::string(shortest).find('e'));
        // For FLT_MAX the shortest digits are 3.4028235; widened to double it would print as
        // 3.4028234663852886e+38, which does not contain them.
        EXPECT_NE(text.find(digits), std::string::npos) << text << " lacks " << shortest;
    }
}

TEST(JsonRecord, MissingKeysReadAsZeroAndUnknownKeysAreIgnored) {
    EveryField read = Sample();
    read.cache = 42;
    const engine::JsonResult result =
        engine::FromJson(R"({"count":7,"position":{"y":2},"unknown":[1,{"a":null}],"amount":{}})", read);
    ASSERT_TRUE(result) << result.error;
    // Absent fields are cleared at nested levels too: position held x 1.5 and z 0.001, and input
    // with only y gives {0, 2, 0}.
    EveryField expected;
    expected.count = 7;
    expected.position = {0, 2, 0};
    expected.cache = 42;  // not a saved field: untouched
    EXPECT_EQ(read, expected);
}

TEST(JsonRecord, NonFiniteNumbersAreWrittenAsZeroSoTheFileStaysReadable) {
    EveryField written;
    written.ratio = std::numeric_limits<float>::quiet_NaN();
    written.precise = -std::numeric_limits<double>::infinity();
    written.position.z = std::numeric_limits<float>::infinity();
    engine::Log::StartCapture();
    const std::string text = engine::ToJson(written);
    const bool warned = engine::Log::Captured("not finite");
    engine::Log::StopCapture();
    EXPECT_TRUE(warned);
    // The target starts filled, so equality with a default record shows that zeros really replaced
    // the old values.
    EveryField read = Sample();
    ASSERT_TRUE(engine::FromJson(text, read)) << text;
    EXPECT_EQ(read, EveryField{});
}

TEST(JsonRecord, TextThatIsNotUtf8IsWrittenReplacedRatherThanLost) {
    EveryField written;
    // Byte e9 would open a three-byte sequence but a space follows, and ff never occurs in UTF-8;
    // each becomes U+FFFD, encoded as ef bf bd.
    written.label = "caf\xe9 \xff";
    const std::string text = engine::ToJson(written);
    EveryField read;
    ASSERT_TRUE(engine::FromJson(text, read)) << text;
    EXPECT_EQ(read.label, "caf\xef\xbf\xbd \xef\xbf\xbd");
}

struct BadInput {
    const char* what;
    std::string text;
    const char* errorMentions;
};

// Nested(2) gives {"counts":[[]]}, so the object adds one level to the depth asked for.
std::string Nested(int depth) {
    return R"({"counts":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

TEST(JsonRecord, BadInputIsAnErrorAndLeavesTheRecordAsItWas) {
    const std::string full = engine::ToJson(Sample());
    // Some numbers sit just past a limit: 2147483648 is one more than an int32 holds, and
    // 4294967296 is 2^32, which cut to 32 bits would pass as Breed::Black. 1e39 fits a double but
    // not a float.
    const BadInput cases[] = {
        {"empty file", "", "parse"},
        {"only spaces", "  \n ", "parse"},
        {"truncated file", full.substr(0, full.size() / 2), "parse"},
        {"truncated after the last value", full.substr(0, full.size() - 1), "parse"},
        {"binary garbage", std::string("\x00\xff\x13{\x80", 5), "parse"},
        {"not an object", "[1,2,3]", "top level: expected an object"},
        {"text for an int", R"({"count":"3"})", "count: expected an integer, found string"},
        {"true for an int", R"({"count":true})", "count: expected an integer, found boolean"},
        {"fraction for an int", R"({"count":3.5})", "count: expected an integer"},
        {"1e30 for an int", R"({"count":1e30})", "count: expected an integer"},
        {"24-digit integer", R"({"total":123456789012345678901234})", "total: expected an integer"},
        {"int32 overflow", R"({"count":2147483648})", "count: 2147483648 is out of range"},
        {"int32 underflow", R"({"count":-2147483649})", "count: -2147483649 is out of range"},
        {"uint16 negative", R"({"small":-1})", "small: -1 is out of range"},
        {"enum past its type", R"({"breed":4294967296})", "breed: 4294967296 is out of range"},
        {"number for a bool", R"({"flag":1})", "flag: expected true or false, found number"},
        {"number for a text", R"({"label":5})", "label: expected a text"},
        {"null for a float", R"({"ratio":null})", "ratio: expected a number, found null"},
        {"NaN literal", R"({"ratio":NaN})", "parse"},
        {"Infinity literal", R"({"precise":Infinity})", "parse"},
        {"huge float", R"({"ratio":1e39})", "ratio: 1e+39 is out of range for a float"},
        {"huge double", R"({"precise":1e400})", "number overflow"},
        {"object for a vector", R"({"counts":{"0":1}})", "counts: expected an array, found object"},
        {"number for a vector3", R"({"position":3})", "position: expected an object with x, y and z"},
        {"bad vector3 part", R"({"path":[{"x":1},{"y":"up"}]})", "path[1].y: expected a number"},
        {"bad nested record", R"({"amounts":[{"Value":1,"Exp":1.5}]})",
         "amounts[0].Exp: expected an integer"},
        {"nested too deep", Nested(100), "nested deeper than"},
        {"two documents", R"({} {})", "parse"},
    };
    for (const BadInput& bad : cases) {
        EveryField read = Sample();
        const engine::JsonResult result = engine::FromJson(bad.text, read);
        EXPECT_FALSE(result) << bad.what;
        EXPECT_NE(result.error.find(bad.errorMentions), std::string::npos)
            << bad.what << ": " << result.error;
        // This must hold even when earlier parts were good: in the path case element 0 is valid
        // and element 1 fails, yet the old path stays.
        EXPECT_EQ(read, Sample()) << bad.what;
    }
}

// A plain vector can be the top-level value, and empty inner arrays keep their place.
TEST(JsonRecord, NestingWithinTheLimitIsRead) {
    std::vector<std::vector<std::vector<int>>> read;
    ASSERT_TRUE(engine::FromJson("[[[1,2],[]],[[3]]]", read));
    EXPECT_EQ(read, (std::vector<std::vector<std::vector<int>>>{{{1, 2}, {}}, {{3}}}));
}

}  // namespace
}  // namespace persistence_test
