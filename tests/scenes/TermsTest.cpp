#include "core/labels/MissingTermReport.h"
#include "core/tables/AccessoryType.h"
#include "core/tables/DifficultyCurves.h"
#include "horses/bodies/HorseAccessoryHolder.h"
#include "quests/story/FollowStoryQuest.h"
#include "quests/story/InteractStoryQuest.h"
#include "quests/story/StoryQuestsModel.h"
#include "scenes/BootScenes.h"

#include "tests/support/BootWorld.h"
#include "tests/support/ScriptFolder.h"
#include "tests/support/SourceRoot.h"

#include "engine/l10n/Localization.h"
#include "engine/net/Client.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

using namespace QuillmoorGames::Stallwend;
namespace fs = std::filesystem;

// The game's content, loaded once for the checks that read it.
engine::l10n::Localization& Content() {
    static engine::Runtime rt;
    static bool loaded = [] {
        engine::Runtime::Scope scope(rt);
        return stallwend::scenes::LoadBootContent(rt, test::SourceFile("content"));
    }();
    EXPECT_TRUE(loaded);
    return rt.Single<engine::l10n::Localization>();
}

bool HasEnglishText(const std::string& term) {
    const auto text = Content().GetTranslation(term, "English");
    return text && !text->empty();
}

// Every term of the content files reads as something in English.
TEST(Terms, EveryTermOfTheContentHasAnEnglishText) {
    for (const std::string& term : Content().Terms()) EXPECT_TRUE(HasEnglishText(term)) << "'" << term << "'";
}

// The terms the game's code hands to labels, toasts and dialogs, read from its sources: the term
// constants, the literal terms given to the calls that show a term, and the constants those calls
// are given by name, whatever the constant is called.
std::map<std::string, std::string> TermsInTheSources() {
    static const std::regex constant(R"re(\b([A-Z][A-Z0-9_]*)\s*=\s*"([^"]*)")re");
    static const std::regex shownByName(R"re(\b(?:ShowInfo|ShowInfoToast|SetTextFromTerm)\(\s*([A-Z][A-Z0-9_]*)\s*\))re");
    std::multimap<std::string, std::pair<std::string, std::string>> constants; // name -> value, file
    std::map<std::string, std::string> namesShown;                               // name -> file
    // Each pattern with the word a statement must hold for it to be tried.
    const std::pair<const char*, std::regex> patterns[] = {
        {"TERM", std::regex(R"re(\b[A-Z0-9_]*TERM[A-Z0-9_]*\s*=\s*"([^"]*)")re")},
        {"(", std::regex(R"re(\b(?:ShowInfo|SetTextFromTerm|ShowTerm|SetButton1Text|SetButton2Text|ShowNoButtonLabel)\(\s*"([^"]*)"\s*\))re")},
        {"ShowTerm", std::regex(R"re(\bShowTerm\([^,;]+,\s*"([^"]*)")re")},
        {"MakeTermLabel", std::regex(R"re(\bMakeTermLabel\(\s*"[^"]*"\s*,\s*[^,]+,\s*"([^"]*)")re")},
        {"Make", std::regex(R"re(\b(?:MakeTermButton|MakePopTerm)\(\s*[^,]+,\s*"[^"]*"\s*,\s*"([^"]*)")re")},
        {"SpawnDialog",
         std::regex(R"re(\bSpawnDialog(?:WithPanel)?\(\s*[^,]+,\s*"([^"]*)"\s*,\s*"([^"]*)"\s*,\s*[^,]+,\s*"([^"]*)"\s*,\s*"([^"]*)")re")},
    };
    std::map<std::string, std::string> found;
    for (const char* folder : {"core", "ui", "horses", "mainscene", "quests", "racing", "online", "shop", "onboarding",
                               "devconsole", "scenes"}) {
        for (const auto& entry : fs::recursive_directory_iterator(test::SourceRoot() / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string file = fs::relative(entry.path(), test::SourceRoot()).string();
            std::ifstream in(entry.path());
            std::string statement;
            // Statement by statement, so that a call over several lines is read whole.
            while (std::getline(in, statement, ';')) {
                for (std::sregex_iterator it(statement.begin(), statement.end(), shownByName), end; it != end; ++it)
                    namesShown.emplace((*it)[1].str(), file);
                if (statement.find('"') == std::string::npos) continue;
                for (std::sregex_iterator it(statement.begin(), statement.end(), constant), end; it != end; ++it)
                    constants.emplace((*it)[1].str(), std::make_pair((*it)[2].str(), file));
                for (const auto& [word, pattern] : patterns) {
                    if (statement.find(word) == std::string::npos) continue;
                    for (std::sregex_iterator it(statement.begin(), statement.end(), pattern), end; it != end; ++it)
                        for (std::size_t g = 1; g < it->size(); ++g)
                            if ((*it)[g].matched && (*it)[g].length() > 0) found.emplace((*it)[g].str(), file);
                }
            }
        }
    }
    for (const auto& [name, file] : namesShown) {
        const auto [first, last] = constants.equal_range(name);
        for (auto it = first; it != last; ++it) found.emplace(it->second.first, it->second.second);
    }
    return found;
}

TEST(Terms, EveryTermTheCodeNamesHasAnEnglishText) {
    const auto terms = TermsInTheSources();
    EXPECT_GT(terms.size(), 100u) << "the sources were read";
    for (const auto& [term, file] : terms) EXPECT_TRUE(HasEnglishText(term)) << "'" << term << "' in " << file;
}

// The terms the balance tables and catalogues name: horse names, accessory names and the story
// quests' texts, progress terms and horse names.
TEST(Terms, EveryTermTheCataloguesNameHasAnEnglishText) {
    engine::Runtime rt;
    engine::Runtime::Scope scope(rt);
    for (const auto& horse : DifficultyCurves::HorseCurvesDataList())
        EXPECT_TRUE(HasEnglishText(horse->Name)) << "horse '" << horse->Name << "'";
    for (int kind = 0; kind < NumAccessoryTypes; ++kind) {
        const auto names = HorseAccessoryHolder::AccessoryNames(static_cast<AccessoryType>(kind));
        for (std::size_t value = 1; value < names.size(); ++value)
            EXPECT_TRUE(HasEnglishText(names[value])) << "accessory kind " << kind << " '" << names[value] << "'";
    }
    for (const auto& quest : StoryQuestsModel::BuildStoryQuests()) {
        SCOPED_TRACE(quest->Name);
        for (const std::string& term : {quest->Name, quest->QuestStartDesc, quest->QuestEndDec})
            EXPECT_TRUE(HasEnglishText(term)) << "'" << term << "'";
        if (!quest->ProgressTerm.empty()) {
            EXPECT_TRUE(HasEnglishText(quest->ProgressTerm)) << "'" << quest->ProgressTerm << "'";
        }
        std::vector<std::string> horses;
        if (const auto* follow = dynamic_cast<const FollowStoryQuest*>(quest.get())) horses = follow->HorseNames;
        if (const auto* interact = dynamic_cast<const InteractStoryQuest*>(quest.get())) horses = interact->HorseNames;
        for (const std::string& horse : horses) EXPECT_TRUE(HasEnglishText(horse)) << "'" << horse << "'";
    }
}

// Every scene the game registers, built for a first launch and for a returning player and run for
// a while, shows no term without a text.
TEST(Terms, EverySceneShowsItsTermsWithTexts) {
    for (const bool returning : {false, true}) {
        SCOPED_TRACE(returning ? "returning" : "first launch");
        test::BootWorld world;
        engine::Runtime::Scope scope(world.rt);
        ASSERT_TRUE(stallwend::scenes::LoadBootContent(world.rt, test::SourceFile("content")));
        if (returning) {
            test::StoreReturningPlayer(world.rt);
            world.rt.GetPrefs().SetString("Mode", "Game");
        }
        world.Boot();
        ASSERT_TRUE(world.RunUntilActive("MainScene", 20));
        world.RunFor(3.0);
        for (const char* scene : {"Start", "MainScene", "RacingScene", "UIPrototype", "RacePrototypes", "TempLikeTest",
                                  "Trans", "Init"}) {
            SCOPED_TRACE(scene);
            if (!world.Client().InRoom()) {
                world.Client().SetOfflineMode(true);
                world.Client().CreateRoom("MAIN 000001 Offline");
            }
            ASSERT_TRUE(world.rt.GetSceneManager().LoadScene(scene));
            world.RunFor(3.0);
        }
        EXPECT_EQ(world.rt.Single<MissingTermReport>().Terms(), std::vector<std::string>{});
    }
}

}
