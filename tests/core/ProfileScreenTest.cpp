/*
 * Drives the profile screen in a booted world by tapping its named buttons, then checks the
 * labels, the stores and the router. The shared helpers boot to the main scene and load the screen
 * from there, whose steps run in one order: language, age, then a generated or typed name. An
 * accepted name is stored and sends the player on to the main scene, so a test that stays on the
 * screen has to stop before that or have its name refused. The last test stands apart: in a bare
 * runtime it checks what is hidden from a player not recorded as thirteen or older.
 */
#include "core/text/FixedPlayerNames.h"
#include "core/labels/LanguageSwitcher.h"
#include "core/flow/StartGUICallerScript.h"
#include "core/labels/Under13ContentHider.h"
#include "ui/UIFramework.h"

#include "tests/support/BootWorld.h"
#include "tests/support/SourceRoot.h"

#include "engine/l10n/Localization.h"
#include "engine/l10n/LocalizedTerm.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScreen.h"

#include <algorithm>

using namespace QuillmoorGames::Stallwend;

namespace {

// Declaration order matters: the scope and both store references are taken from `world.rt`, so
// `world` has to be built first and destroyed last. It is kept apart from the test fixture so that
// a table test can make a fresh one for each row.
struct ProfileWorld {
    test::BootWorld world;
    engine::Runtime::Scope scope{world.rt};
    engine::prefs::ArrayStore& arrays = world.rt.GetArrayPrefs();
    engine::prefs::ProtectedStore& protectedPrefs = world.rt.GetProtectedPrefs();

    // Reaches the screen as a player would, through the router from a running main scene. A failed
    // assertion ends only this helper, and the calling test then carries on.
    void Enter() {
        world.Boot();
        ASSERT_TRUE(world.RunUntilIn("MainScene"));
        ASSERT_TRUE(world.Router()->LoadStartScene());
        ASSERT_TRUE(world.RunUntilIn("Start"));
    }
    // Looked up afresh on each call, since a reference taken earlier may belong to a scene already
    // left. It is dereferenced unchecked, so call it only while the profile screen is loaded.
    StartGUICallerScript& screen() { return *engine::Object::FindObjectOfType<StartGUICallerScript>(); }
    FixedPlayerNames& names() { return *engine::Object::FindObjectOfType<FixedPlayerNames>(); }
    // What the screen's info toast was given: its term, or the text shown where this world's
    // localisation has none for it. Nothing before a toast is shown.
    std::vector<std::string> toasts() {
        auto* ui = engine::Object::FindObjectOfType<UIFramework>();
        auto* label = ui && ui->info ? ui->info->GetComponentInChildren<engine::ui::UILabel>(true) : nullptr;
        if (!label) return {};
        const auto* term = label->gameObject().GetComponent<engine::l10n::LocalizedTerm>();
        // The term goes before the label's text, so expectations can name a key such as
        // InfoLabel_NameEmpty whatever wording the loaded texts give it.
        const std::string shown = term && !term->term().empty() ? term->term() : label->text();
        if (shown.empty()) return {};
        return {shown};
    }
    // Names the button on failure, because the assertion would otherwise point only at this line.
    void Tap(const char* button) { ASSERT_TRUE(engine::ui::UIScreen::TapButton(button)) << button; }
    // An object that is not found reads as "<hidden>", so a wrong step fails with a readable
    // comparison. One that is found must carry a label, since the component is not checked.
    std::string Text(const char* path) {
        auto* object = engine::GameObject::Find(path);
        return object ? object->GetComponent<engine::ui::UILabel>()->text() : "<hidden>";
    }
    // Reads the term and not the text: the header is typed out over time, so its text may still be
    // incomplete just after a step changes.
    std::string HeaderTerm() {
        return engine::GameObject::Find("UI Root/Header")->GetComponent<engine::l10n::LocalizedTerm>()->term();
    }
    // Lookup by path passes over inactive objects, so a hidden object and one never created give
    // the same answer.
    bool Shown(const char* path) { return engine::GameObject::Find(path) != nullptr; }
    // Accepts the language and age on offer. On a new profile that age is 13+, which also gets
    // stored. The screen must be at its language step.
    void ToNameStep() {
        Tap("LanguageGo");
        Tap("AgeGo");
    }
    // Needs the name step with its CustomName button shown, so the player must be recorded as 13+
    // and carry no ban.
    void TypeName(const std::string& name) {
        Tap("CustomName");
        engine::GameObject::Find("UI Root/CustomNameGroup/CustomNamePanel/CustomNameInput")
            ->GetComponent<engine::ui::UIInputField>()
            ->SetValue(name);
        Tap("CustomNameGo");
    }
};

struct Profile : ::testing::Test, ProfileWorld {};

TEST_F(Profile, LanguageAgeAndAGeneratedNameLeadToTheMainScene) {
    Enter();
    EXPECT_EQ(HeaderTerm(), "SelectLanguage");
    // This world has no text for the term, so the key itself is typed out: fewer than its 14
    // characters right after entering, all 14 a second later.
    EXPECT_LT(Text("UI Root/Header").size(), std::string("SelectLanguage").size()) << "typed out, not shown at once";
    world.RunFor(1.0);
    EXPECT_EQ(Text("UI Root/Header"), "SelectLanguage");
    EXPECT_TRUE(Shown("UI Root/LanguageGroup"));
    EXPECT_FALSE(Shown("UI Root/AgeGroup"));
    // Asks for the key itself, because a stored false would be an answer too.
    EXPECT_FALSE(world.rt.GetPrefs().HasKey("PlayerOver13")) << "entering stores no age";

    Tap("LanguageGo");
    EXPECT_TRUE(arrays.GetBool("LanguageSet"));
    EXPECT_EQ(HeaderTerm(), "SelectAge");
    EXPECT_EQ(Text("UI Root/AgeGroup/AgePanel/AgeValue/AgeLabel"), "13+");

    Tap("AgeGo");
    EXPECT_TRUE(arrays.GetBool("PlayerOver13"));
    EXPECT_EQ(HeaderTerm(), "SelectName");
    auto& s = screen();
    // The starting words are not assumed. The expected name is rebuilt from the screen's own
    // positions in the three lists: first word, space, second word, hyphen, third word, as in "Ace
    // Aqua-Star".
    const std::string a = names().fixedNames1[static_cast<std::size_t>(s.i)];
    const std::string b = names().fixedNames2[static_cast<std::size_t>(s.j)];
    const std::string c = names().fixedNames3[static_cast<std::size_t>(s.k)];
    EXPECT_EQ(Text("UI Root/FixedNameGroup/FixedNamePanel/Word1/WordLabel"), a);
    EXPECT_EQ(Text("UI Root/FixedNameGroup/FixedNamePanel/Word3/WordLabel"), c);
    EXPECT_EQ(Text("UI Root/FixedNameGroup/FixedNameConfirmPanel/Name/NameLabel"), a + " " + b + "-" + c);

    std::vector<bool> raised;
    // Subscribed before the tap, as the event is raised while the name is being confirmed.
    // Collecting the values shows that it came exactly once as well as what it carried.
    auto token = s.PlayerPropertiesSet.Subscribe([&](bool over13) { raised.push_back(over13); });
    Tap("FixedNameGo");
    EXPECT_EQ(protectedPrefs.GetString("PlayerName"), a + " " + b + "-" + c);
    EXPECT_TRUE(arrays.GetBool("PlayerNameSet"));
    EXPECT_EQ(raised, std::vector<bool>{true});
    EXPECT_EQ(world.Client().NickName(), a + " " + b + "-" + c);
    EXPECT_TRUE(world.RunUntilIn("MainScene"));
}

// The language step offers the languages the content has texts for: with English alone it names
// it and shows no arrows.
TEST_F(Profile, WithTextsInOneLanguageTheLanguageStepHasNoArrows) {
    // The content goes in before the screen is entered, so the texts are there when the language
    // step is built.
    ASSERT_TRUE(stallwend::scenes::LoadBootContent(world.rt, test::SourceFile("content")));
    Enter();
    world.RunFor(1.5);
    EXPECT_EQ(engine::Object::FindObjectOfType<LanguageSwitcher>()->languages, std::vector<std::string>{"English"});
    EXPECT_EQ(Text("UI Root/LanguageGroup/LanguagePanel/LanguageName"), "English");
    EXPECT_FALSE(Shown("UI Root/LanguageGroup/LanguagePanel/LanguageDown"));
    EXPECT_FALSE(Shown("UI Root/LanguageGroup/LanguagePanel/LanguageUp"));
    EXPECT_TRUE(Shown("UI Root/LanguageGroup/LanguagePanel/LanguageGo"));
}

// The language step's arrows step through the languages with texts, wrapping at both ends; the
// panel names the language, the texts follow where the content has them, and the choice is
// remembered in the store.
TEST_F(Profile, TheLanguageArrowsChangeTheLanguageAndTheChoiceIsStored) {
    ASSERT_TRUE(stallwend::scenes::LoadBootContent(world.rt, test::SourceFile("content")));
    auto& localization = world.rt.Single<engine::l10n::Localization>();
    // Adds two languages to the English content. French has a text for the header, while German
    // comes in only through SelectAge and so has none for SelectLanguage, which the fallback check
    // below depends on.
    ASSERT_TRUE(localization.LoadText(
        R"({"terms": {"SelectLanguage": {"en": "Choose your language", "fr": "Choisis ta langue"},
                      "SelectAge": {"de": "Wie alt bist du?"}}})", "test"));
    Enter();
    world.RunFor(1.5);
    const auto& languages = engine::Object::FindObjectOfType<LanguageSwitcher>()->languages;
    // Gives end() for a name that is not listed, and stepping past that is undefined. The
    // assertion that follows fixes the list before this is used.
    const auto at = [&](const std::string& name) { return std::find(languages.begin(), languages.end(), name); };
    ASSERT_EQ(languages, (std::vector<std::string>{"English", "French", "German"})) << "the content's order";
    EXPECT_TRUE(Shown("UI Root/LanguageGroup/LanguagePanel/LanguageUp"));
    const char* languageName = "UI Root/LanguageGroup/LanguagePanel/LanguageName";
    EXPECT_EQ(Text(languageName), "English");
    EXPECT_EQ(Text("UI Root/Header"), "Choose your language");

    Tap("LanguageUp");
    EXPECT_EQ(localization.CurrentLanguage(), "French");
    EXPECT_EQ(Text(languageName), "French");
    EXPECT_EQ(Text("UI Root/Header"), "Choisis ta langue");
    EXPECT_EQ(world.rt.GetPrefs().GetString("CurrentLanguage"), "French");
    Tap("LanguageUp");
    EXPECT_EQ(Text(languageName), *std::next(at("French")));
    EXPECT_EQ(Text("UI Root/Header"), "Choose your language") << "no text of its own: the English one";
    while (localization.CurrentLanguage() != languages.front()) Tap("LanguageDown");
    // English is current here, at position 0 of 3, so one step down must land on position 2,
    // German.
    Tap("LanguageDown");
    EXPECT_EQ(Text(languageName), languages.back()) << "below the first, the last";
    EXPECT_EQ(world.rt.GetPrefs().GetString("CurrentLanguage"), languages.back());
    Tap("LanguageGo");
    EXPECT_TRUE(arrays.GetBool("LanguageSet"));
    EXPECT_EQ(localization.CurrentLanguage(), languages.back());
}

TEST_F(Profile, NameArrowsWrapAroundEachList) {
    Enter();
    ToNameStep();
    auto& s = screen();
    // Positions are set directly to save tapping through a whole list. No label is read until a
    // tap has redrawn it. From the last word, plus gives the first and minus then returns to the
    // last.
    s.i = static_cast<int>(names().fixedNames1.size()) - 1;
    Tap("Name1Plus");
    EXPECT_EQ(Text("UI Root/FixedNameGroup/FixedNamePanel/Word1/WordLabel"), "Apache");
    Tap("Name1Minus");
    EXPECT_EQ(Text("UI Root/FixedNameGroup/FixedNamePanel/Word1/WordLabel"), names().fixedNames1.back());
    s.k = 0;
    Tap("Name3Minus");
    EXPECT_EQ(Text("UI Root/FixedNameGroup/FixedNamePanel/Word3/WordLabel"), "Paw");
    s.j = static_cast<int>(names().fixedNames2.size()) - 1;
    Tap("Name2Plus");
    EXPECT_EQ(Text("UI Root/FixedNameGroup/FixedNamePanel/Word2/WordLabel"), "Apple");
}

TEST_F(Profile, TwelveOrUnderHidesTheTypedNameButtonAndIsNeverTurnedBack) {
    Enter();
    Tap("LanguageGo");
    Tap("AgeChange");
    EXPECT_EQ(Text("UI Root/AgeGroup/AgePanel/AgeValue/AgeLabel"), "12 or under");
    EXPECT_FALSE(world.rt.GetPrefs().HasKey("PlayerOver13")) << "stored only when the age is confirmed";
    Tap("AgeGo");
    EXPECT_FALSE(arrays.GetBool("PlayerOver13"));
    EXPECT_FALSE(Shown("UI Root/FixedNameGroup/CustomName"));

    // The player leaves before naming and comes back: the stored answer stands.
    ASSERT_TRUE(world.Router()->LoadStartScene());
    ASSERT_TRUE(world.RunUntilIn("Start"));
    EXPECT_FALSE(arrays.GetBool("PlayerOver13"));
    // With no name stored, the second visit goes through the steps again from the language on.
    Tap("LanguageGo");
    EXPECT_EQ(Text("UI Root/AgeGroup/AgePanel/AgeValue/AgeLabel"), "12 or under");
    // Tries to take the answer back. Neither the change nor the confirmation may overwrite the
    // stored false, so the typed-name button stays away on this visit too.
    Tap("AgeChange");
    Tap("AgeGo");
    EXPECT_FALSE(arrays.GetBool("PlayerOver13"));
    EXPECT_FALSE(Shown("UI Root/FixedNameGroup/CustomName"));
}

// Two changes go from 13+ to 12 or under and back. Only confirming fixes the answer, so having
// passed through the younger one must leave no trace.
TEST_F(Profile, ChangingBackToThirteenPlusBeforeConfirmingKeepsTheTypedNameButton) {
    Enter();
    Tap("LanguageGo");
    Tap("AgeChange");
    Tap("AgeChange");
    Tap("AgeGo");
    EXPECT_TRUE(arrays.GetBool("PlayerOver13"));
    EXPECT_TRUE(Shown("UI Root/FixedNameGroup/CustomName"));
}

TEST_F(Profile, AStoredNameGoesStraightOnAndLeavesTheAgeAlone) {
    protectedPrefs.SetString("PlayerName", "Ace Aqua-Star");
    // Stored as false because the screen offers 13+ by default: if passing through wrote that
    // default, the last check would see it.
    arrays.SetBool("PlayerOver13", false);
    world.Boot();
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    ASSERT_TRUE(world.Router()->LoadStartScene());
    // Waits only for the scene to become active, since the screen starts the next change at once.
    // That is also why Enter() is not used here.
    ASSERT_TRUE(world.RunUntilActive("Start"));
    EXPECT_TRUE(world.Router()->isLoading()) << "sent on at once";
    EXPECT_EQ(world.Client().NickName(), "Ace Aqua-Star");
    EXPECT_TRUE(world.RunUntilIn("MainScene"));
    EXPECT_FALSE(arrays.GetBool("PlayerOver13"));
}

// One typed name and its outcome. Each row has either a stored name or a toast. An accepted row
// leaves the loop before the toast and the ban are looked at, so those two count only for
// refusals.
struct TypedCase {
    const char* typed;
    const char* stored;  // nullptr: refused
    const char* toast;   // nullptr: none
    bool banned;
};

// Outer blanks are dropped and inner runs of blanks, tabs included, become one space. The two
// alphabet rows mark the length limit: 30 characters pass and 31 are refused. Blanks alone count
// as empty.
const TypedCase kTyped[] = {
    {"  Ash   Rider ", "Ash Rider", nullptr, false},
    {"Twelve\tWords", "Twelve Words", nullptr, false},
    {"abcdefghijklmnopqrstuvwxyz1234", "abcdefghijklmnopqrstuvwxyz1234", nullptr, false},
    {"abcdefghijklmnopqrstuvwxyz12345", nullptr, "InfoLabel_NameTooLong", false},
    {"   ", nullptr, "InfoLabel_NameEmpty", false},
    {"Ash@Home", nullptr, "InfoLabel_SpecialCharacters", false},
    {"a rude name", nullptr, "InfoLabel_NameBanned", true},
    {"just call me", nullptr, "InfoLabel_NameBanned", true},
};

TEST(ProfileTyped, TypedNamesAreCleanedCheckedOrRefused) {
    for (const auto& c : kTyped) {
        SCOPED_TRACE(c.typed);
        // A fresh world for each row, because a stored name would skip the screen and a ban would
        // remove the button that the next row has to tap.
        ProfileWorld profile;
        // The game's texts: a refusal that names its character shows only a term the data has.
        ASSERT_TRUE(profile.world.rt.Single<engine::l10n::Localization>().LoadFolder(test::SourceFile("content/l10n")));
        profile.Enter();
        profile.ToNameStep();
        profile.TypeName(c.typed);
        auto& protectedPrefs = profile.protectedPrefs;
        if (c.stored) {
            EXPECT_EQ(protectedPrefs.GetString("PlayerName"), c.stored);
            EXPECT_TRUE(profile.arrays.GetBool("PlayerNameSet"));
            EXPECT_TRUE(profile.world.Router()->isLoading());
            continue;
        }
        EXPECT_FALSE(protectedPrefs.HasKey("PlayerName"));
        EXPECT_FALSE(profile.world.Router()->isLoading());
        if (c.toast) {
            EXPECT_EQ(profile.toasts(), std::vector<std::string>{c.toast});
        } else {
            EXPECT_TRUE(profile.toasts().empty());
        }
        // Only a banned name costs the player the typed-name button. A name that is too long,
        // empty or has special characters leaves the ban at 0.
        EXPECT_EQ(protectedPrefs.GetInt("CustomNameBan"), c.banned ? 1 : 0);
        if (c.banned) {
            EXPECT_TRUE(profile.Shown("UI Root/FixedNameGroup")) << "back to the generated name";
            EXPECT_FALSE(profile.Shown("UI Root/FixedNameGroup/CustomName"));
        }
    }
}

// The ban has to come from the store: the second visit loads the scene again and confirms 13+
// again, which would otherwise bring the button back.
TEST_F(Profile, ABannedPlayerFindsNoTypedNameButtonOnTheNextVisit) {
    Enter();
    ToNameStep();
    TypeName("rude");
    ASSERT_EQ(protectedPrefs.GetInt("CustomNameBan"), 1);
    ASSERT_TRUE(world.Router()->LoadStartScene());
    ASSERT_TRUE(world.RunUntilIn("Start"));
    ToNameStep();
    EXPECT_FALSE(Shown("UI Root/FixedNameGroup/CustomName"));
    EXPECT_TRUE(Shown("UI Root/FixedNameGroup/FixedNameConfirmPanel/FixedNameGo"));
}

// A restart before a generated name is confirmed wipes the nameless profile: the ban on typed
// names outlives it, so the next visit offers generated names only.
TEST_F(Profile, TheBanOutlivesTheWipeOfARestartBeforeANameIsTaken) {
    Enter();
    ToNameStep();
    TypeName("rude");
    ASSERT_EQ(protectedPrefs.GetInt("CustomNameBan"), 1);
    ASSERT_TRUE(world.Router()->LoadSceneDirect("Init"));
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    // ToNameStep had set this to true, so false shows that the wipe really ran and that the ban
    // was spared by it.
    EXPECT_FALSE(arrays.GetBool("LanguageSet")) << "the profile was wiped";
    EXPECT_EQ(protectedPrefs.GetInt("CustomNameBan"), 1);
    ASSERT_TRUE(world.Router()->LoadStartScene());
    ASSERT_TRUE(world.RunUntilIn("Start"));
    ToNameStep();
    EXPECT_FALSE(Shown("UI Root/FixedNameGroup/CustomName"));
}

// Looking at the typed-name panel must not draw new words. The pending name is checked along with
// the label, since the two could drift apart.
TEST_F(Profile, BackToTheGeneratedNameShowsItAgain) {
    Enter();
    ToNameStep();
    const std::string generated = Text("UI Root/FixedNameGroup/FixedNameConfirmPanel/Name/NameLabel");
    Tap("CustomName");
    EXPECT_FALSE(Shown("UI Root/FixedNameGroup"));
    Tap("FixedName");
    EXPECT_EQ(Text("UI Root/FixedNameGroup/FixedNameConfirmPanel/Name/NameLabel"), generated);
    EXPECT_EQ(screen().playerNameTemp, generated);
}

TEST(Under13, HidesItsObjectsUnlessThePlayerIsRecordedThirteenPlus) {
    // -1 stores nothing, 0 stores false and 1 stores true. A missing answer must hide the objects
    // just as a recorded "under 13" does.
    for (int stored : {-1, 0, 1}) {
        SCOPED_TRACE(stored);
        engine::Runtime rt;
        engine::Runtime::Scope scope(rt);
        if (stored >= 0) rt.GetArrayPrefs().SetBool("PlayerOver13", stored == 1);
        // The list is filled after the component has been added, so the hider has to read it later
        // than that, when the scene starts.
        rt.GetSceneManager().Register("Any", [](engine::Scene&) {
            auto& chat = engine::GameObject::Create("Chat");
            engine::GameObject::Create("Hider").AddComponent<Under13ContentHider>().objectsToDeactivate.emplace_back(&chat);
        });
        rt.GetSceneManager().LoadScene("Any");
        EXPECT_EQ(engine::GameObject::Find("Chat") != nullptr, stored == 1);
    }
}

}
