#include "app/Frontend.h"
#include "devconsole/ConsolePrefix.h"
#include "tests/support/ScriptCommands.h"
#include "tests/support/TransactionLog.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/MemoryBackend.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/prefs/Stores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::prefs::PrefMap;
using test::Commands;
using test::Console;
using test::Join;

// What a store holds, as a reopened store reads it: every key of the three stores, the protected
// values decoded ("?" for one that cannot be trusted).
using Stored = std::map<std::string, std::string>;

std::string Shown(const Stored& stored, const std::string& key) {
    const auto it = stored.find(key);
    return it == stored.end() ? "(none)" : it->second;
}

// An int value held (its text after the type), or 0.
int Number(const Stored& stored, const std::string& key) {
    const auto it = stored.find(key);
    if (it == stored.end() || it->second.find(' ') == std::string::npos) return 0;
    return std::atoi(it->second.c_str() + it->second.find(' ') + 1);
}

// An int array as the listing shows one ("[1,0,0]"), and back.
std::vector<int> Ints(const std::string& shown) {
    std::vector<int> values;
    const std::size_t open = shown.find('[');
    for (std::size_t at = open == std::string::npos ? shown.size() : open + 1; at < shown.size();) {
        char* end = nullptr;
        values.push_back(static_cast<int>(std::strtol(shown.c_str() + at, &end, 10)));
        at = static_cast<std::size_t>(end - shown.c_str()) + 1;
    }
    return values;
}
std::string IntsShown(const std::vector<int>& values) {
    std::string text = "int[] [";
    for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + std::to_string(values[i]);
    return text + "]";
}

// What the next launch makes of a stored state: the value still owed to the banks (collect icons
// that were flying, a level's reward still waiting) is paid in at once, so a state that owes it
// stands for the state that holds it.
Stored Settled(Stored stored) {
    const std::string prefix = "Owed.";
    const int selected = Number(stored, "HorseSelected");
    const auto addTo = [&](const std::string& key, int amount) {
        stored[key] = "int " + std::to_string(Number(stored, key) + amount);
    };
    // An array the game has not stored yet reads as its bank's length of zeros.
    const auto addAt = [&](const std::string& key, std::size_t length, std::size_t index, int amount) {
        std::vector<int> values = Ints(Shown(stored, key));
        if (values.empty()) values.resize(length, 0);
        if (values.size() <= index) values.resize(index + 1, 0);
        values[index] += amount;
        stored[key] = IntsShown(values);
    };
    for (auto it = stored.begin(); it != stored.end();) {
        if (!it->first.starts_with(prefix)) {
            ++it;
            continue;
        }
        const std::string account = it->first.substr(prefix.size());
        const int amount = Number(stored, it->first);
        it = stored.erase(it);
        if (account == "Horseshoes") addTo("Horseshoes", amount);
        else if (account == "Gems") addTo("Gems", amount);
        else if (account == "PlayerXP") addTo("GlobalXP", amount);
        else if (account == "HorseXP") addAt("HorseXP", 20, static_cast<std::size_t>(selected), amount);
        else if (account.starts_with("HorseXP.")) addAt("HorseXP", 20, std::stoul(account.substr(8)), amount);
        else if (account == "Energy") addAt("Energy", 20, static_cast<std::size_t>(selected), amount);
        else if (account.starts_with("Energy.")) addAt("Energy", 20, std::stoul(account.substr(7)), amount);
        else if (account.starts_with("Food.")) addAt("FoodStorage", 5, std::stoul(account.substr(5)), amount);
        else ADD_FAILURE() << "no bank known for the owed account " << account;
    }
    return stored;
}

// A player's action: the commands that bring the game to it from a returning player's map, the
// commands of the action itself, and what it must have stored (so that a run in which it did
// nothing cannot pass).
struct Action {
    const char* name;
    Commands reach;
    Commands act;
    std::function<void(const Stored& before, const Stored& after)> stored;
    // What the first transaction of `act` may change alone, being the step before the action: a
    // buy tap that notes the click, whose purchase the store answers a frame later.
    std::vector<std::string> leadIn = {};
    // Values that change on their own while the action's frames run (a race's XP for distance).
    std::vector<std::string> onTheirOwn = {};
    // The value an action takes and gives all back by its end (the gems of a raise of a prize's
    // chance, refunded at the close), in place of `stored`: it must have been taken on the way,
    // and the store must read the same before, after, and at every write between.
    const char* givesBack = nullptr;
};

void PrintTo(const Action& action, std::ostream* out) { *out << action.name; }

// A returning player on the map: the console's start skips the intro and the tutorial, and the
// first offer is closed.
const Commands kOnTheMap = Join({{"wait 3"}, Console("start"), {"wait 9", "tap OfferClose", "wait 2"}});
// The console's currency: 20,000 horseshoes and 1,000 gems more.
const Commands kRich = Console(QuillmoorGames::Stallwend::ConsolePrefix());

// A device key as a launch reads it from its file: values coded under it are verified when a
// store is reopened with it.
engine::prefs::DeviceKey StoredKey() {
    std::string folder = (std::filesystem::temp_directory_path() / "stallwend-key-XXXXXX").string();
    if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a folder for the device key");
    std::vector<engine::LogLine> messages;
    engine::prefs::DeviceKey::LoadOrCreate(folder, messages);
    auto read = engine::prefs::DeviceKey::Read(folder);
    std::filesystem::remove_all(folder);
    if (!read.key) throw std::runtime_error("cannot read the device key back");
    return *read.key;
}

// The game in the front end over stores whose backend records every transaction; the device key
// is the test's, so that each state a kill can leave is reopened as the game would reopen it.
class ActionCrashPoints : public ::testing::TestWithParam<Action> {
protected:
    ActionCrashPoints() {
        auto stores = std::make_unique<engine::prefs::Stores>(
            std::make_unique<engine::prefs::PlainStore>(std::unique_ptr<engine::prefs::PrefsBackend>(log), PrefMap{}),
            key);
        stallwend::app::Options options;
        options.seed = 5;
        frontend = std::make_unique<stallwend::app::Frontend>(options, out, std::move(stores));
        frontend->UseSimulatedClock();
        // Old enough for the social-network rewards, and in the offer test group that may buy
        // the areas and unlock horses with gems.
        frontend->runtime().GetArrayPrefs().SetBool("PlayerOver13", true);
        frontend->runtime().GetProtectedPrefs().SetInt("OfferTest", 1);
        frontend->Boot();
    }

    void Run(const Commands& commands) {
        for (const std::string& command : commands) {
            const std::size_t from = out.str().size();
            ASSERT_TRUE(frontend->Execute(command)) << command << "\n" << out.str().substr(from);
            if (std::getenv("STALLWEND_SHOW_ACTIONS")) std::cout << "> " << command << "\n" << out.str().substr(from);
        }
    }

    // A state of the database reopened as the next launch would: a fresh store over its values.
    Stored Reopen(const PrefMap& values) {
        engine::prefs::Stores reopened(
            std::make_unique<engine::prefs::PlainStore>(std::make_unique<engine::prefs::MemoryBackend>(), values), key);
        Stored stored;
        for (const auto& entry : reopened.List())
            stored[entry.key] = entry.tampered ? "?" : entry.type + " " + entry.value;
        return stored;
    }

    test::TransactionLog* log = new test::TransactionLog;
    engine::prefs::DeviceKey key = StoredKey();
    std::ostringstream out;
    std::unique_ptr<stallwend::app::Frontend> frontend;
};

// The keys whose values differ between two stored states, with both values.
std::string Difference(const Stored& a, const Stored& b) {
    std::string text;
    std::map<std::string, bool> keys;
    for (const auto& [k, v] : a) keys[k] = true;
    for (const auto& [k, v] : b) keys[k] = true;
    for (const auto& [k, v] : keys)
        if (Shown(a, k) != Shown(b, k)) text += "  " + k + ": " + Shown(a, k) + " -> " + Shown(b, k) + "\n";
    return text;
}

// The action is run once with every transaction recorded. A kill at any write of a transaction
// leaves the database as the transactions before it left it (SQLite rolls an unfinished one
// back), and a kill after the last leaves all of them: so each write of the action, in turn,
// is failed by reopening the state a kill there leaves, and that state is the one before the
// action or the one after it, never one in between.
TEST_P(ActionCrashPoints, AKillAtAnyOfItsWritesLeavesTheStoreBeforeOrAfterIt) {
    const Action& action = GetParam();
    Run(Join({kOnTheMap, action.reach}));
    if (HasFatalFailure()) return;
    log->Mark();
    Run(action.act);
    if (HasFatalFailure()) return;

    const std::vector<PrefMap> states = log->StatesSinceMark();
    const auto stored = [&](std::size_t state) {
        Stored settled = Settled(Reopen(states[state]));
        for (const std::string& key : action.onTheirOwn) settled.erase(key);
        return settled;
    };
    std::size_t first = 0;
    if (!action.leadIn.empty()) {
        ASSERT_GE(states.size(), 2u);
        for (const auto& [key, value] : stored(1))
            if (Shown(stored(0), key) != value) {
                EXPECT_NE(std::find(action.leadIn.begin(), action.leadIn.end(), key), action.leadIn.end())
                    << key << " changed before the action itself";
            }
        first = 1;
    }
    const Stored before = stored(first);
    const Stored after = stored(states.size() - 1);
    if (action.givesBack) {
        // Taken as written, before the next launch pays in what is owed.
        const int held = Number(Reopen(states[first]), action.givesBack);
        bool took = false;
        for (const PrefMap& state : states) took = took || Number(Reopen(state), action.givesBack) < held;
        EXPECT_TRUE(took) << "the action took no " << action.givesBack;
        EXPECT_EQ(before, after) << Difference(before, after);
    } else {
        ASSERT_NE(before, after) << "the action stored nothing";
        action.stored(before, after);
    }
    int writes = 0;
    for (std::size_t t = first; t < log->SinceMark().size(); ++t) {
        const auto& transaction = log->SinceMark()[t];
        const int rows = static_cast<int>(transaction.set.size() + transaction.remove.size()) + (transaction.wipe ? 1 : 0);
        // Every write of this transaction, when failed, leaves what the ones before it left.
        const Stored left = stored(t);
        EXPECT_TRUE(left == before || left == after)
            << "a kill at write " << writes + 1 << " to " << writes + rows << " (transaction " << t + 1 << " of "
            << log->SinceMark().size() << ") keeps part of the action:\n  since before:\n"
            << Difference(before, left) << "  still to come:\n" << Difference(left, after);
        writes += rows;
    }
}

// What an action changed: a value's change by an amount.
void Changed(const Stored& before, const Stored& after, const std::string& key, int by) {
    EXPECT_EQ(Number(after, key) - Number(before, key), by) << key << "\n" << Difference(before, after);
}

using Check = std::function<void(const Stored&, const Stored&)>;
Check By(const std::string& key, int amount) {
    return [key, amount](const Stored& before, const Stored& after) { Changed(before, after, key, amount); };
}
Check By(const std::string& key, int amount, const std::string& key2, int amount2) {
    return [=](const Stored& before, const Stored& after) {
        Changed(before, after, key, amount);
        Changed(before, after, key2, amount2);
    };
}
// Some value whose key starts so changed, and the one given fell.
Check SomeChange(const std::string& prefix, const std::string& fewer) {
    return [=](const Stored& before, const Stored& after) {
        bool changed = false;
        for (const auto& [key, value] : after) changed = changed || (key.starts_with(prefix) && Shown(before, key) != value);
        EXPECT_TRUE(changed) << prefix << "\n" << Difference(before, after);
        if (!fewer.empty()) {
            EXPECT_LT(Number(after, fewer), Number(before, fewer)) << fewer;
        }
    };
}
Check Sets(const std::string& key) {
    return [key](const Stored& before, const Stored& after) {
        EXPECT_NE(Shown(before, key), Shown(after, key)) << key << "\n" << Difference(before, after);
    };
}

// The stables seen from the map, the first stable in front.
const Commands kStables = {"tap StablesButton", "wait 1"};
// The second stable in front, empty, with its buy button.
const Commands kSecondStable = Join({kStables, {"dragworld 900 360 300 360", "wait 3"}});
const Commands kBuyStable = {"tap BuyStableButton", "wait 1"};
// A horse bought in the shop for the second stable, on its way.
const Commands kHorseOnItsWay = Join(
    {kRich, kSecondStable, kBuyStable, {"tap StablesReturn", "wait 3", "tap ShopButton", "wait 1", "tap Buy 0", "wait 1"}});
// The first farm's panel.
const Commands kFarm = {"tap MenuButton", "wait 1", "tap MenuTabsTab2", "wait 1", "tap MenuFarming", "wait 3"};
const Commands kPlant = {"drag FarmFood_Apple AvailSlot1(Clone)", "wait 1"};
// The apple planted, grown and collected: the farming quest is done, its notice (which waits for
// the farm panel to close) claimed into the log.
const Commands kFarmQuestDone = Join({kFarm, kPlant,
                                      {"wait 61", "tap CollectButton", "wait 2", "tap FarmCloseButton", "wait 3",
                                       "tap QuestAchievedClaimButton", "wait 2"}});
// Three player levels through the console's quest completion, its last notice put off.
const Commands kLevelFour =
    Join({kRich, Console("completequests3"), {"wait 4", "tap QuestAchievedLaterButton", "wait 3"}});
// The prize panel of the menu.
const Commands kPrizes = {"tap MenuButton", "wait 1", "tap MenuTabsTab2", "wait 1", "tap MenuAccessories", "wait 2"};
// The menu's free prizes: the social network's login and its pages.
const Commands kFreePrizes = {"tap MenuButton", "wait 1", "tap MenuTabsTab2", "wait 1", "tap MenuFreePrize", "wait 2"};
// The free gift fallen due, its claim dialog with the day's prize open.
const Commands kGiftDialog = {"wait 110", "tap ClaimButton", "wait 1"};
// A day on, its popup offer closed, a level bought: closing its panel asks for feedback, and a
// yes leads to the rating panel, whose close brings the feedback prize.
const Commands kRatingPanel =
    Join({kLevelFour, Console("adddays1"),
          {"wait 1", "tap OfferClose", "wait 2", "tap QuestsButton", "wait 2", "tap BuyLevelUpButton", "wait 4",
           "tap LevelUpOkButton", "wait 2", "tap Button2", "wait 2"}});
// An offline race run to the frame before its finish.
const Commands kToTheFinish = {"tap MenuButton", "wait 1", "tap MenuTabsTab1", "wait 1", "tap OfflineRace",
                               "wait 8", "tap Button_StartRace", "wait 26", "frames 68"};
const Commands kNearTheFinish = Join({kLevelFour, Console("addenergy30"), kToTheFinish});
// The same with the horse so far into its level that the placing's XP lifts it to the next.
const Commands kNearALevelUp = Join({kLevelFour, Console("addenergy30"), Console("addhorsexp272"), kToTheFinish});

const Action kActions[] = {
    // The free gift and the day's prize: 100 horseshoes, a gem and an apple, with the claim's time
    // and count.
    {"daily claim", kGiftDialog, {"tap ClaimButton", "wait 2"}, By("Horseshoes", 100, "Gems", 1)},
    {"daily claim doubled", kGiftDialog, {"tap DoubleButton", "wait 1", "tap ClaimButton", "wait 2"},
     By("Horseshoes", 200, "Gems", 2)},
    {"stable upgrade", Join({kRich, kStables}), {"tap UpgradeButton", "wait 1"}, By("Horseshoes", -600)},
    {"stable upgrade finished now", Join({kRich, kStables, {"tap UpgradeButton", "wait 1"}}), {"tap SkipButton", "wait 1"},
     By("Gems", -5)},
    {"stable buy", Join({kRich, kSecondStable}), kBuyStable, By("Gems", -25)},
    {"horse buy", Join({kRich, kSecondStable, kBuyStable, {"tap StablesReturn", "wait 3", "tap ShopButton", "wait 1"}}),
     {"tap Buy 0", "wait 1"}, By("Horseshoes", -500)},
    {"horse delivered", kHorseOnItsWay, {"wait 60"}, Sets("HorseData_1_HorseBreed")},
    {"horse delivery finished now", kHorseOnItsWay, {"tap SkipButton", "wait 1"}, By("Gems", -1)},
    {"horse sell", Join({kHorseOnItsWay, {"wait 61"}}), {"tap SellButton", "wait 2", "tap Button1", "wait 2"},
     By("Horseshoes", 100)},
    {"horse rename", kStables, {"tap HorseNameInput", "type Starlight", "key return"}, Sets("HorseNames")},
    {"farm plant", kFarm, kPlant, By("Horseshoes", -50)},
    {"farm growing finished now", Join({kFarm, kPlant}), {"tap SkipButton", "wait 1"}, By("Gems", -1)},
    {"farm collect", Join({kFarm, kPlant, {"wait 61"}}), {"tap CollectButton", "wait 1"}, Sets("FoodStorage")},
    {"farm upgrade", kFarm, {"tap UpgradeFarmButton", "wait 1"}, By("Horseshoes", -600)},
    {"farm slot", kFarm, {"tap AddSlotButton(Clone)", "wait 1"}, By("Gems", -10)},
    {"food added", {}, {"tap FoodHackButton", "wait 1"}, Sets("FoodStorage")},
    {"quest claim", kFarmQuestDone, {"tap ClaimButton", "wait 3"}, Sets("GlobalXP")},
    // The level costs 20 gems; its reward of 325 horseshoes and a gem is owed from the same step
    // and paid after the celebration.
    {"level bought and its rewards", Join({kLevelFour, {"tap QuestsButton", "wait 1"}}),
     {"tap BuyLevelUpButton", "wait 3", "tap LevelUpOkButton", "wait 3"}, By("Horseshoes", 325, "Gems", -19)},
    {"horse level bought for a prize", Join({kLevelFour, kPrizes}), {"tap LevelUpHorseButton", "wait 2"},
     Sets("HorseXP")},
    {"prize draw", Join({kLevelFour, kPrizes, {"tap LevelUpHorseButton", "wait 2"}}),
     {"tap WinPrizeButton", "wait 3", "tap WonItemOkButton", "wait 1"}, SomeChange("HorseUnlockData_0_", "")},
    {"prize chance raised, then drawn", Join({kLevelFour, kPrizes, {"tap LevelUpHorseButton", "wait 2"}}),
     {"tap IncreaseChanceButton", "wait 1", "tap WinPrizeButton", "wait 3", "tap WonItemOkButton", "wait 1"},
     SomeChange("HorseUnlockData_0_", "Gems")},
    // The gems of a raise no draw used come back at the close; from the raise on they are owed,
    // so a kill before the close gives them back at the next start too.
    {"prize chance raised, then the screen closed", Join({kLevelFour, kPrizes}),
     {"tap IncreaseChanceButton", "wait 1", "tap ClosePrizeButton", "wait 2"}, nullptr, {}, {}, "Gems"},
    {"feedback prize", kRatingPanel, {"tap RateUsClose", "wait 3"}, Sets("HorseXP")},
    // The buy tap notes the click; the store's answer, a frame later, grants the pack.
    {"gem pack bought", Join({kSecondStable, {"tap BuyStableButton", "wait 1"}}), {"tap BuyGemPack1", "wait 2"},
     By("Gems", 10, "VipPoints", 10), {"ClickedBuyConsumable"}},
    {"offer bought", {"tap OfferButton(Clone)", "wait 2"}, {"tap OfferBuy", "wait 3"}, Sets("BoughtStables")},
    {"timed-event stage bought", Join({kRich, {"tap EventsButton", "wait 2"}}), {"tap Stage1Gems", "wait 3"},
     By("Gems", -25)},
    {"social login reward", kFreePrizes, {"tap SocialLogin", "wait 5"}, By("Horseshoes", 500)},
    {"page visit reward", Join({kFreePrizes, {"tap SocialLogin", "wait 5"}}), {"tap FacebookVisit", "wait 3"},
     By("Horseshoes", 50)},
    // The finish stores the race's count and quest progress, and the placing's reward, paid a few
    // seconds later, is owed with them.
    {"race finish and rewards", kNearTheFinish, {"wait 5"}, Sets("RaceCompleteTracking"), {}, {"HorseXP"}},
    // The level the placing's owed XP reaches is due with it, so that a kill before the payment
    // still shows its panel at the next start.
    {"race finish lifting the horse a level", kNearALevelUp, {"wait 5"}, Sets("HorseLevelUpDue"), {}, {"HorseXP"}},
    // The level-up's claim answers its panel and asks for the horse's prize draw in one step.
    {"race level-up claimed", Join({kNearALevelUp, {"wait 9", "tap QuestAchievedLaterButton", "wait 2"}}),
     {"tap ClaimPrizeButton", "wait 1"}, Sets("HorseLevelUpPrizeDue")},
    // The race quest's claim answers its notice and asks for the quest log at home in one step, so
    // that a kill before the main scene starts still opens the log at the next start.
    {"race quest claimed", Join({kNearTheFinish, {"wait 9"}}), {"tap QuestAchievedClaimButton", "wait 1"},
     Sets("QuestLogDue")},
    {"area unlock", kRich, {"tap UnlockAreaButton", "wait 1"}, SomeChange("BeachUnlocked", "Gems")},
    {"horse unlocked with gems", Join({kRich, {"tap ShopButton", "wait 1"}}), {"tap GemUnlock 1", "wait 3"},
     By("Gems", -20)},
    {"horse fed", {"tap FoodHackButton", "wait 1", "tap CloseUpButton", "wait 2"},
     {"drag FeedFood_Apple FeedDropZone", "wait 5"}, Sets("Energy")},
    // Fiona led to the lake: the touch that sends the rider there notes the move alone; her arrival
    // pays the horse's XP and moves the story on in one step. This seed draws her second point, out
    // of view at the start, so the rider first rides towards it.
    {"story quest",
     {"tap QuestsButton", "wait 1", "tap StoryTabButton", "wait 1", "tap StoryGoButton", "wait 2", "tapworld 640 360",
      "wait 1", "tapworld 100 100", "wait 5", "tapworld StoryHorse_2", "wait 4", "wait 2",
      "tapworld 900 60", "wait 3"},
     {"tapworld StoryDestinationMarker(Clone)", "wait 8", "tapworld 640 360", "wait 1"}, Sets("UnlockedStoryID"),
     {"HasMovedInFollowView"}},
};

// What the launch after a kill tells of the value still owed, with its amounts: the horseshoes
// and gems the state owes, worded as the toast words them; empty when it owes none.
std::string OwedWords(const Stored& stored) {
    std::vector<std::string> parts;
    const auto count = [](int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); };
    if (const int n = Number(stored, "Owed.Horseshoes"); n > 0) parts.push_back(count(n, "horseshoe", "horseshoes"));
    if (const int n = Number(stored, "Owed.Gems"); n > 0) parts.push_back(count(n, "gem", "gems"));
    std::string words;
    for (std::size_t i = 0; i < parts.size(); ++i) words += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return words;
}

// A launch of the game over a state a kill left, its own transactions recorded.
struct Relaunch {
    Relaunch(const PrefMap& state, const engine::prefs::DeviceKey& key) : log(new test::TransactionLog(state)) {
        auto stores = std::make_unique<engine::prefs::Stores>(
            std::make_unique<engine::prefs::PlainStore>(std::unique_ptr<engine::prefs::PrefsBackend>(log), state), key);
        stallwend::app::Options options;
        options.seed = 5;
        frontend = std::make_unique<stallwend::app::Frontend>(options, out, std::move(stores));
        frontend->UseSimulatedClock();
        frontend->Boot();
        // The loading screen, the map as it opens, and the map once a toast stood its time.
        for (const char* command : {"wait 1", "wait 1", "wait 8"}) frontend->Execute(command);
    }
    bool Told(const std::string& words) const {
        return out.str().find("label InfoLabel: Your last game ended before paying you " + words +
                              ": they are paid in now.\n") != std::string::npos;
    }

    test::TransactionLog* log;
    std::ostringstream out;
    std::unique_ptr<stallwend::app::Frontend> frontend;
};

using OwedAtAKill = ActionCrashPoints;

// The actions of the table with these names.
std::vector<Action> ActionsNamed(const std::vector<std::string>& names) {
    std::vector<Action> named;
    for (const Action& action : kActions)
        if (std::find(names.begin(), names.end(), action.name) != names.end()) named.push_back(action);
    return named;
}

// Value a kill during the action left owed is paid in by the next launch, which tells it with its
// amounts; and a kill at any write of that launch leaves it paid once and told once: by that
// launch when its toast stood its time, else by the one after.
TEST_P(OwedAtAKill, IsPaidAndToldWithItsAmountsByTheNextLaunchOnceWhereverThatLaunchIsKilled) {
    const Action& action = GetParam();
    Run(Join({kOnTheMap, action.reach}));
    if (HasFatalFailure()) return;
    log->Mark();
    Run(action.act);
    if (HasFatalFailure()) return;
    const std::vector<PrefMap> states = log->StatesSinceMark();
    std::size_t owing = 0;
    while (owing < states.size() && OwedWords(Reopen(states[owing])).empty()) ++owing;
    ASSERT_LT(owing, states.size()) << "no write of the action leaves value owed";
    const Stored killed = Reopen(states[owing]);
    const std::string words = OwedWords(killed);
    SCOPED_TRACE("killed after transaction " + std::to_string(owing) + ", owing " + words);
    const int gems = Number(Settled(killed), "Gems");
    const int horseshoes = Number(Settled(killed), "Horseshoes");

    const Relaunch next(states[owing], key);
    EXPECT_TRUE(next.Told(words)) << next.out.str();
    const auto paidOnce = [&](const Stored& after) {
        EXPECT_EQ(Number(after, "Gems"), gems) << Difference(killed, after);
        EXPECT_EQ(Number(after, "Horseshoes"), horseshoes) << Difference(killed, after);
    };
    paidOnce(Reopen(next.log->Held()));
    EXPECT_EQ(Shown(Reopen(next.log->Held()), "PaidBackUntold"), "(none)");

    // Each state a kill of that launch can leave, up to the one after its toast was told.
    const std::vector<PrefMap> relaunched = next.log->StatesSinceMark();
    bool reachedTold = false;
    for (std::size_t t = 0; t < relaunched.size() && !reachedTold; ++t) {
        SCOPED_TRACE("and the next launch killed after its transaction " + std::to_string(t));
        // Told once the launch removed what it had to tell, which it does when the toast stood its
        // time; a state that owes nothing and has nothing to tell before that lost it.
        bool toldBefore = false;
        for (std::size_t i = 0; i < t; ++i) {
            const auto& removed = next.log->SinceMark()[i].remove;
            toldBefore = toldBefore || std::find(removed.begin(), removed.end(), "PaidBackUntold") != removed.end();
        }
        const Relaunch after(relaunched[t], key);
        EXPECT_EQ(after.Told(words), !toldBefore) << after.out.str();
        if (toldBefore) {
            EXPECT_EQ(after.out.str().find("ended before paying you"), std::string::npos) << after.out.str();
        }
        paidOnce(Reopen(after.log->Held()));
        reachedTold = toldBefore;
    }
    EXPECT_TRUE(reachedTold) << "the next launch told it in " << relaunched.size() - 1 << " transactions";
}

INSTANTIATE_TEST_SUITE_P(Owed, OwedAtAKill,
                         ::testing::ValuesIn(ActionsNamed({"level bought and its rewards",
                                                           "prize chance raised, then the screen closed"})),
                         [](const ::testing::TestParamInfo<Action>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

INSTANTIATE_TEST_SUITE_P(Actions, ActionCrashPoints, ::testing::ValuesIn(kActions),
                         [](const ::testing::TestParamInfo<Action>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

}
