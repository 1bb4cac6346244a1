/*
 * Gives features one shared spelling for event and parameter names, next to static trace functions
 * that need no object. The names are views of string literals, so they stay valid for the whole
 * run and can be kept or passed on without copying. The trace functions don't use these constants;
 * they log fixed texts of their own.
 */
#pragma once
// The names of the game's analytics events and their parameters, and a few trace operations that
// only write their name to the log.

#include <string_view>

namespace dalvony {

// Has only static members and so holds no state.
class AnalyticsManager {
public:
    static constexpr std::string_view REWARDED_VIDEO = "rewarded_video";
    static constexpr std::string_view PLACEMENT = "placement";
    static constexpr std::string_view OFFLINE_REWARD = "offline_reward";
    static constexpr std::string_view TIMETRAVEL = "timetravel";
    static constexpr std::string_view FLYING_RV_GEMS = "flying_rv_gems";
    static constexpr std::string_view FLYING_RV_GAMECURRENCY = "flying_rv_gamecurrency";
    static constexpr std::string_view FLYING_RV_TIMETRAVEL = "flying_rv_timetravel";
    static constexpr std::string_view STORE_MONEY = "store_money";
    static constexpr std::string_view STORE_GEMS = "store_gems";
    static constexpr std::string_view LEVEL_UP = "level_up";

    static constexpr std::string_view FACTORY_UNLOCK = "factory_unlock";
    static constexpr std::string_view FACTORY_NAME = "factory_name";

    // Written without an underscore, unlike most of the other strings, so it can't be derived from
    // the constant's name.
    static constexpr std::string_view CURRENT_LEVEL = "currentlevel";
    static constexpr std::string_view BREEDING_LEVEL_UPGRADE = "breeding_level_upgrade";
    static constexpr std::string_view FEEDING_LEVEL_UPGRADE = "feeding_level_upgrade";
    static constexpr std::string_view MILKING_LEVEL_UPGRADE = "milking_level_upgrade";
    static constexpr std::string_view MILKCONTAINER_LEVEL_UPGRADE = "milkcontainer_level_upgrade";
    static constexpr std::string_view MEAT_FACTORY_LEVEL_UPGRADE = "meat_factory_level_upgrade";
    static constexpr std::string_view MILK_PACKAGING_LEVEL_UPGRADE = "milk_packaging_level_upgrade";
    // The spelling is uneven: "leatherfactory" is one word while "meat_factory" is two. Use the
    // constants instead of assembling a name from a factory's name and a suffix.
    static constexpr std::string_view LEATHERFACTORY_LEVEL_UPGRADE = "leatherfactory_level_upgrade";
    static constexpr std::string_view CHEESEFACTORY_LEVEL_UPGRADE = "cheesefactory_level_upgrade";
    static constexpr std::string_view MILKSHAKEFACTORY_LEVEL_UPGRADE = "milkshakefactory_level_upgrade";
    static constexpr std::string_view ICECREAMFACTORY_LEVEL_UPGRADE = "icecreamfactory_level_upgrade";
    static constexpr std::string_view CHOCOLATEFACTORY_LEVEL_UPGRADE = "chocolatefactory_level_upgrade";
    // Named, sent by no feature.
    static constexpr std::string_view SUPERMARKET_LEVEL_UPGRADE = "supermarket_level_upgrade";
    static constexpr std::string_view INTERSTITIAL_VIDEO = "interstitial_video";

    static void TriggerRewardVideoContinueEvent();
    static void TriggerRewardVideoBestOfferEvent();
    static void TriggerRewardVideo2XEvent();
    static void TriggerInterstitialEvent();
    // "TriggerTutorialComplete " + the argument in lower case.
    static void TriggerTutorial(std::string_view _gametype);
    // Has an empty body, so calling it leaves no trace, not even a log line.
    static void TriggerLevelUpgradeEvent() {}
};

}  // namespace dalvony
