// The analytics file stays bounded: past its size it moves aside (one older file kept) and starts over.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/clock/Clock.h"
#include "platform/services/AnalyticsClients.h"
#include "platform/services/ConsentPrompt.h"
#include "tests/support/TempFolder.h"

namespace dalvony_test {
namespace {

TEST(AnalyticsJournalTest, PastItsBoundTheFileStartsOverKeepingOneOlder) {
    TempFolder folder;
    const engine::Clock clock = engine::Clock::Frozen({2026, 1, 1, 8, 0, 0});
    const engine::ConsentPrompt consent(false, nullptr);
    engine::AnalyticsJournal journal(folder.Path(), clock, consent);
    const nlohmann::ordered_json parameters = {{"padding", std::string(1000, 'x')}};
    const auto file = folder.Path() / engine::AnalyticsJournal::kFileName;
    const auto older = folder.Path() / (std::string(engine::AnalyticsJournal::kFileName) + ".1");

    // Three times the bound: the file moves aside twice, the second time over the first older file.
    std::uintmax_t largest = 0;
    for (std::uintmax_t written = 0; written < 3 * engine::AnalyticsJournal::kMaxBytes; written += 1100) {
        journal.Append("general", engine::AnalyticsStream::General, "padded", parameters);
        largest = std::max(largest, std::filesystem::file_size(file));
    }
    EXPECT_LE(largest, engine::AnalyticsJournal::kMaxBytes);
    EXPECT_TRUE(std::filesystem::exists(older));
    EXPECT_LE(std::filesystem::file_size(older), engine::AnalyticsJournal::kMaxBytes);
    EXPECT_GT(std::filesystem::file_size(older), engine::AnalyticsJournal::kMaxBytes - 2000)
        << "moved when full";
}

}  // namespace
}  // namespace dalvony_test
