/*
 * Drives the room panel on the loading scene with two players on one server: one has opened a
 * room, the other boots, asks for the main room and lands on the panel. The tests then type names,
 * tap a row or hand the panel a room list, and read the outcome from the room joined, the toast,
 * the stored ban or the rows. RoomPanelWorld does the whole walk in its constructor and reports
 * through ok, which each test checks before it touches the panel.
 */
#include "core/text/RoomNameUtility.h"
#include "core/flow/Trans.h"
#include "online/ChooseRoomPanel.h"
#include "ui/UIFramework.h"

#include "tests/support/BootWorld.h"
#include "tests/support/SourceRoot.h"

#include "engine/l10n/Localization.h"
#include "engine/l10n/LocalizedTerm.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScreen.h"

using namespace QuillmoorGames::Stallwend;

namespace {

// A player at the main room list with one other room listed.
struct RoomPanelWorld {
    // The order of the members matters: b joins the server that a owns, and the scope needs a's
    // runtime, so a has to be built first.
    test::BootWorld a{true, 31};
    test::BootWorld b{*a.server, 32};
    engine::Runtime::Scope scope{a.rt};
    bool ok = false;

    explicit RoomPanelWorld(bool banned = false) {
        a.others.push_back(&b);
        {
            // Calls on b's client are made with b's runtime as the current one. The block ends
            // before the frames run, which puts a's runtime back.
            engine::Runtime::Scope bScope(b.rt);
            b.Client().Connect("1.0");
        }
        a.Frames(5);
        {
            engine::Runtime::Scope bScope(b.rt);
            b.Client().CreateRoom("MAIN 000002 Pony Room", {12, true, true, 0});
        }
        a.Frames(5);
        a.rt.GetPrefs().SetString("Mode", "Game");
        // The ban has to be stored before the boot, so that the panel finds it when it starts.
        if (banned) a.rt.GetProtectedPrefs().SetBool(ChooseRoomPanel::ROOM_NAME_BAN_KEY, true);
        a.Boot();
        // Each step needs the one before it, and the first that fails returns with ok still false.
        // A constructor cannot use the ASSERT macros, which return from the function.
        if (!a.RunUntilIn("MainScene") || !a.Router()->ChooseMainRoom() || !a.RunUntilIn("Trans")) return;
        a.Frames(10);
        ok = panel().isActiveAndEnabled();
    }
    // The panel is looked up anew on each call and must exist, so this is for use while the
    // loading scene is up, not after the move to MainScene.
    ChooseRoomPanel& panel() { return *engine::Object::FindObjectOfType<ChooseRoomPanel>(); }
    engine::ui::UIInputField& input() { return *panel().roomNameInput; }
    // The term of the toast that the loading scene's info panel is showing, if any.
    std::vector<std::string> toasts() {
        auto* framework = engine::Object::FindObjectOfType<UIFramework>();
        // While the framework could take a new info, no toast is up, and what the label holds is
        // not reported.
        if (!framework || framework->canShowInfo() || !framework->info) return {};
        engine::Transform* label = framework->info->transform().Find("InfoBackground/InfoLabel");
        if (!label) return {};
        // A term the loaded data lacks is shown as its own text.
        auto* term = label->gameObject().GetComponent<engine::l10n::LocalizedTerm>();
        if (term && !term->term().empty()) return {term->term()};
        auto* text = label->gameObject().GetComponent<engine::ui::UILabel>();
        return text ? std::vector<std::string>{text->text()} : std::vector<std::string>{};
    }
    std::string Create(const std::string& typed) {
        input().SetValue(typed);
        panel().CreateRoom();
        if (!a.RunUntilIn("MainScene", 3.0)) return "<none>";
        return a.Client().CurrentRoom()->Name();
    }
};

struct NameCase {
    const char* typed;
    const char* display;  // nullptr: the random default name; "-": refused
    const char* toast;
    // Whether the refusal also bans the player from naming rooms; a name that is too long or has a
    // special character does not.
    bool banned;
};

TEST(RoomPanel, CustomRoomNamesFollowTheirRules) {
    // Runs of blanks shrink to one before the other rules apply, but the ends are not trimmed, so
    // "  lead" keeps one blank. The limit is 30: the alphabet with 1234 just fits and one more
    // digit is refused, while the name with two blanks inside is 31 as typed and 30 once shrunk,
    // so it passes. A name of nothing but blanks falls back to the default, and letters spaced out
    // as in "b a d" are still found.
    const NameCase cases[] = {
        {"Stable Friends", "Stable Friends", nullptr, false},
        {"big   stables", "big stables", nullptr, false},
        {"  lead", " lead", nullptr, false},
        {"    ", nullptr, nullptr, false},
        {"abcdefghijklmnopqrstuvwxyz1234", "abcdefghijklmnopqrstuvwxyz1234", nullptr, false},
        {"abcdefghijklmnopqrstuvwxyz12345", "-", "InfoLabel_NameTooLong", false},
        {"abcdefghijklmnopqrst  vwxyz1234", "abcdefghijklmnopqrst vwxyz1234", nullptr, false},
        {"best*room", "-", "InfoLabel_SpecialCharacters", false},
        {"rude room", "-", "InfoLabel_Profanity", true},
        {"b a d room", "-", "InfoLabel_Profanity", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        RoomPanelWorld world;
        ASSERT_TRUE(world.ok);
        // The game's texts: a refusal that names its character shows only a term the data has.
        ASSERT_TRUE(world.a.rt.Single<engine::l10n::Localization>().LoadFolder(test::SourceFile("content/l10n")));
        // Read before the room is created, since the panel is gone once MainScene has loaded.
        const std::string fallback = world.panel().defaultRoomName();
        world.input().SetValue(c.typed);
        world.panel().CreateRoom();
        const std::vector<std::string> toasts = world.toasts();
        // A null display stands for the default name and cannot be made into a string, so it is
        // replaced before the comparison.
        if (std::string(c.display ? c.display : "") == "-") {
            // A few frames give a wrongly accepted name the chance to leave the scene before the
            // check that it has not.
            world.a.Frames(5);
            EXPECT_EQ(world.a.Active(), "Trans");
            EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
            EXPECT_EQ(world.a.rt.GetProtectedPrefs().GetBool(ChooseRoomPanel::ROOM_NAME_BAN_KEY), c.banned);
            // The ban takes effect at once: the input is switched off in the same panel, without a
            // reload.
            EXPECT_EQ(world.input().enabled(), !c.banned);
            EXPECT_EQ(world.panel().customRoomNameBan, c.banned);
            continue;
        }
        ASSERT_TRUE(world.a.RunUntilIn("MainScene", 3.0));
        const std::string room = world.a.Client().CurrentRoom()->Name();
        EXPECT_EQ(RoomNameUtility::GetRoomType(room), RoomType::MAIN);
        EXPECT_EQ(RoomNameUtility::GetDisplayRoomName(room), c.display ? c.display : fallback);
        EXPECT_TRUE(toasts.empty());
    }
}

TEST(RoomPanel, ARefusedNameShowsItsToastOnTheLoadingScreenForAWhile) {
    RoomPanelWorld world;
    ASSERT_TRUE(world.ok);
    // Looks at what is drawn on the screen rather than at the panel's fields. No game texts are
    // loaded in this test, so the label shows the term itself.
    const auto shown = [] {
        const auto lines = engine::ui::UIScreen::Lines(engine::ui::UIScreen::Snapshot());
        return std::find(lines.begin(), lines.end(), "label InfoLabel: InfoLabel_NameTooLong") != lines.end();
    };
    EXPECT_FALSE(shown());
    // This name has 32 characters, two over the limit.
    world.input().SetValue("a room name that is far too long");
    world.panel().CreateRoom();
    world.a.RunFor(0.5);
    EXPECT_TRUE(shown()) << "the player sees why the name was refused";
    EXPECT_EQ(world.a.Active(), "Trans");
    world.a.RunFor(5.0);
    EXPECT_FALSE(shown()) << "the toast goes away again";
}

TEST(RoomPanel, ABannedPlayerStillCreatesRoomsUnderTheDefaultName) {
    RoomPanelWorld world(true);
    ASSERT_TRUE(world.ok);
    EXPECT_FALSE(world.input().enabled());
    const std::string fallback = world.panel().defaultRoomName();
    // SetValue still fills the switched-off input, so this shows that the panel ignores the typed
    // name and does not merely block typing.
    const std::string room = world.Create("my own name");
    EXPECT_EQ(RoomNameUtility::GetDisplayRoomName(room), fallback);
    auto it = std::find(RoomNameUtility::RandomRoomNameList.begin(), RoomNameUtility::RandomRoomNameList.end(), fallback);
    EXPECT_NE(it, RoomNameUtility::RandomRoomNameList.end());
}

TEST(RoomPanel, RowsShowOpenRoomsWithAJoinButtonAndTheJoinHidesThePanel) {
    RoomPanelWorld world;
    ASSERT_TRUE(world.ok);
    auto* trans = engine::Object::FindObjectOfType<Trans>();
    ASSERT_TRUE(trans->showingRoomsPanel);
    const auto lines = engine::ui::UIScreen::Lines(engine::ui::UIScreen::Snapshot());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "label Name: Pony Room"), lines.end());
    ASSERT_TRUE(engine::ui::UIScreen::TapButton("Join"));
    // The panel hides on the tap itself, before any frame has run and before the room is entered.
    EXPECT_FALSE(trans->showingRoomsPanel);
    ASSERT_TRUE(world.a.RunUntilIn("MainScene"));
    EXPECT_EQ(world.a.Client().CurrentRoom()->Name(), "MAIN 000002 Pony Room");
}

TEST(RoomPanel, AClosedOrFullRoomIsListedWithoutAJoinButton) {
    RoomPanelWorld world;
    ASSERT_TRUE(world.ok);
    // The numbers are the players inside and the most allowed, and the first flag tells whether
    // the room is open. The first room is closed, the second is full with 12 of 12, and only the
    // third can be joined.
    world.panel().UpdateRoomList({{"MAIN 000003 Show Horses", 3, 12, false, true},
                                  {"MAIN 000004 Wild Horses", 12, 12, true, true},
                                  {"MAIN 000005 Pony Room", 4, 12, true, true}});
    auto& grid = world.panel().roomListGrid->transform();
    int rows = 0;
    std::vector<bool> joinable;
    for (int i = 0; i < grid.childCount(); ++i) {
        auto& row = grid.GetChild(i)->gameObject();
        // No frame runs after the update, so rows of the old list can still hang under the grid
        // although they are destroyed; they must not be counted.
        if (row.IsDestroyed()) continue;
        ++rows;
        // The join button is the third child of a row, and it is switched off rather than left out
        // when the room cannot be joined.
        joinable.push_back(row.transform().GetChild(2)->gameObject().activeSelf());
    }
    EXPECT_EQ(rows, 3) << "the old rows are gone";
    EXPECT_EQ(joinable, (std::vector<bool>{false, false, true}));
}

}
