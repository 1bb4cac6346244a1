/*
 * Writes trace lines to the log for a few game events; nothing here sends data or keeps state.
 */
#include "services/AnalyticsManager.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/Log.h"

namespace dalvony {

void AnalyticsManager::TriggerRewardVideoContinueEvent() {
    engine::Log::Info("TriggerRewardVideoContinueEvent");
}

void AnalyticsManager::TriggerRewardVideoBestOfferEvent() {
    engine::Log::Info("TriggerRewardVideoBestOfferEvent");
}

void AnalyticsManager::TriggerRewardVideo2XEvent() {
    engine::Log::Info("TriggerRewardVideo2XEvent");
}

void AnalyticsManager::TriggerInterstitialEvent() {
    engine::Log::Info("TriggerInterstitialEvent");
}

void AnalyticsManager::TriggerTutorial(std::string_view _gametype) {
    std::string lower(_gametype);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which plain char can produce for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    engine::Log::Info("TriggerTutorialComplete " + lower);
}

}  // namespace dalvony
