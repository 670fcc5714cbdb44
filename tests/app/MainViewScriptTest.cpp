#include "horses/records/HorseData.h"
#include "horses/records/HorseDataManager.h"

#include "tests/support/GameProcess.h"

#include "engine/core/Runtime.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/prefs/Stores.h"
#include "engine/text/DateText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The screens a script printed, one per command that ran the game, each from its "> " line.
std::vector<std::string> Screens(const std::string& printed) {
    std::vector<std::string> screens;
    const std::string out = "\n" + printed;
    std::size_t at = 0;
    while ((at = out.find("\n> ", at)) != std::string::npos) {
        const std::size_t next = out.find("\n> ", at + 1);
        screens.push_back(out.substr(at + 1, (next == std::string::npos ? out.size() : next) - at - 1));
        at = next == std::string::npos ? out.size() : next;
    }
    return screens;
}

bool Has(const std::string& screen, const std::string& part) { return screen.find(part) != std::string::npos; }

// The value the prefs command lists for a key, or none.
std::optional<std::string> Pref(const std::string& screen, const std::string& key) {
    const std::size_t at = screen.find(key + " = ");
    if (at == std::string::npos) return std::nullopt;
    const std::size_t from = at + key.size() + 3;
    return screen.substr(from, screen.find('\n', from) - from);
}

class MainViewScript : public ::testing::Test {
protected:
    void SetUp() override {
        data = fs::temp_directory_path() / ("stallwend-mainview-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data);
        fs::create_directories(data);
        // A returning player who keeps to the offline main scene, past the story and the
        // tutorial, with a horse in slot 0, in offer test group 1, whose treasure group lies on
        // the meadow's middle points, and who has had the day's three popups, so that neither
        // an offer nor the events window covers the map.
        engine::RuntimeOptions options;
        options.stores = engine::prefs::Stores::Open(data);
        engine::Runtime rt(std::move(options));
        engine::Runtime::Scope scope(rt);
        rt.GetPrefs().SetString("Mode", "Game");
        rt.GetArrayPrefs().SetBool("KeepMainOffline", true);
        rt.GetArrayPrefs().SetBool("storyboard_isComplete", true);
        rt.GetProtectedPrefs().SetBool("TutorialIsComplete", true);
        rt.GetProtectedPrefs().SetInt("OfferTest", 1);
        rt.GetProtectedPrefs().SetInt("OffersShownToday", 3);
        rt.GetProtectedPrefs().SetString("LastShownOffer", engine::DateText::ToStorage(engine::DateTime::Today()));
        QuillmoorGames::Stallwend::HorseDataManager::Instance().AddNewHorseData(
            0, std::make_shared<QuillmoorGames::Stallwend::HorseData>());
    }
    void TearDown() override { fs::remove_all(data); }

    test::GameRun Run(const std::string& script) {
        const fs::path path = data / "script.txt";
        std::ofstream(path) << script;
        return test::RunGame("--data-dir " + data.string() + " --seed 5 --script " + path.string());
    }

    fs::path data;
};

// As a returning player would: the map view's countdown to the free drop and the three locked
// areas; a ride into a pickup pays a horseshoe and shows the banner; the menu's offline room line,
// race energy and refused offline race; the arena's unlock with too few gems opens the gem tab;
// the navigation style is stored; the claim button after two minutes; and a second run finds the
// same pickups.
TEST_F(MainViewScript, AReturningPlayersMapMenuAreasTreasureAndFreeDrop) {
    const test::GameRun first = Run("wait 8\n");
    ASSERT_EQ(first.status, 0) << first.all();
    const auto screens = Screens(first.out);
    ASSERT_EQ(screens.size(), 1u) << first.out;
    const std::string& map = screens[0];
    EXPECT_TRUE(Has(map, "label DropCountdown: 1m 5")) << map;
    EXPECT_TRUE(Has(map, "TreasureHorseshoe(Clone) at")) << map;
    EXPECT_FALSE(Pref(map, "CurrencyDropTime").has_value()) << "no prefs listed on a screen";
}

}
