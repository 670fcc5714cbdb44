/*
 * Checks the list of story quests and the row that displays one of them. A table of expected
 * values is compared by index with the quests a StoryQuestsModel hands out, and further tests
 * build quests of each kind directly to see how amounts and rewards are set. The quests are shared
 * objects: progress written through one model is seen by the next until ProfileReset runs. The
 * panel tests build a bare row in a small scene, give it a quest and three numbers, and read back
 * which of its parts is active.
 */
#include "tests/support/TestGame.h"

#include "core/flow/ProfileReset.h"
#include "quests/story/FindStoryQuest.h"
#include "quests/story/FollowStoryQuest.h"
#include "quests/story/InteractStoryQuest.h"
#include "quests/story/StoryQuestPanel.h"
#include "quests/story/StoryQuestsModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace QuillmoorGames::Stallwend;
using namespace QuillmoorGames::Stallwend::MainScene;

// One expected quest. The kind decides which of the later fields are compared: horses and ids are
// not looked at for a FIND quest, and what is held against a different member for each kind.
struct Row {
    // Only a suffix: the test puts StoryQuestName_, StoryQuestStartDesc_ and StoryQuestEndDesc_ in
    // front of it to get the three text terms.
    const char* key;
    StoryQuestType kind;
    int level;
    // For follow and interact quests this equals the number of horses, because those kinds count
    // their list; Reunion names two horses and so has 2.
    int amount;
    int xp;
    // Empty in the rows with an amount of 1, which have no partial progress to report.
    const char* progressTerm;
    std::vector<std::string> horses; // names, for follow and interact quests
    std::vector<int> ids;
    int what; // destination, find object or interact type
};

// A row's position is the ID expected of its quest, so inserting or moving a row shifts the ID of
// those after it. The required levels rise from row to row.
const std::vector<Row> kCatalogue = {
    {"TakeFionaToLake", StoryQuestType::FOLLOW, 1, 1, 20, "", {"Fiona"}, {101}, 0},
    {"FindFionasFoals", StoryQuestType::FOLLOW, 2, 2, 20, "ProgressTerm_FoalsRescued", {"Fiona's foal", "Fiona's foal"}, {51, 52}, 1},
    {"FindHealingPotions", StoryQuestType::FIND, 3, 3, 30, "ProgressTerm_PotionsFound", {}, {}, 0},
    {"HealTwilight", StoryQuestType::INTERACT, 4, 1, 10, "", {"Twilight"}, {15}, 0},
    {"FindPepper", StoryQuestType::FOLLOW, 5, 1, 20, "", {"Pepper"}, {5}, 1},
    {"FindCaveEntrance", StoryQuestType::FOLLOW, 7, 1, 20, "", {"Pepper"}, {5}, 2},
    {"SaveFriesianFamily", StoryQuestType::FOLLOW, 9, 3, 20, "ProgressTerm_FriesiansRescued ",
     {"Pappa Friesian", "Mamma Friesian", "Baby Friesian"}, {41, 40, 50}, 1},
    {"FindMoreHealingPotions", StoryQuestType::FIND, 11, 6, 30, "ProgressTerm_PotionsFound", {}, {}, 0},
    {"HealTheFriesians", StoryQuestType::INTERACT, 12, 2, 10, "ProgressTerm_FriesiansHealed!",
     {"Sport Friesian", "Sport Friesian"}, {41, 42}, 0},
    {"FindTreasure", StoryQuestType::FIND, 13, 10, 30, "Chests Found!", {}, {}, 1},
    {"HealPegasus", StoryQuestType::INTERACT, 14, 1, 10, "", {"Beautiful Pegasus"}, {77}, 0},
    {"Reunion", StoryQuestType::FOLLOW, 15, 2, 20, "ProgressTerm_PegasusReturned", {"Beautiful Pegasus", "Baby Pegasus"}, {77, 79}, 1},
    {"WalkWithPepper", StoryQuestType::FOLLOW, 17, 1, 20, "", {"Pepper"}, {5}, 3},
    {"HuntForPotions", StoryQuestType::FIND, 19, 15, 30, "ProgressTerm_PotionsFound", {}, {}, 0},
    {"FindingTheWaterfall", StoryQuestType::FOLLOW, 22, 1, 20, "", {"Pepper"}, {5}, 4},
    {"FindAMate", StoryQuestType::INTERACT, 25, 1, 10, "", {"Mate"}, {5}, 1},
    {"Find20HealingPotions", StoryQuestType::FIND, 27, 20, 30, "ProgressTerm_PotionsFound", {}, {}, 0},
    {"AdoptAFoal", StoryQuestType::INTERACT, 30, 1, 10, "", {"Abandoned Foal"}, {55}, 2},
    {"FamilyAdventure", StoryQuestType::FOLLOW, 32, 2, 20, "ProgressTerm_FamilyFound", {"Mate", "Adopted Foal"}, {5, 55}, 5},
};

class StoryCatalogue : public ::testing::Test {
protected:
    test::TestGame game;
};

TEST_F(StoryCatalogue, HoldsTheNineteenQuestsInOrderWithTheirKindsTermsAmountsAndHorses) {
    const StoryQuestsModel model(game.runtime());
    // The sizes must agree before the loop, which indexes both lists with the same i; a mismatch
    // ends the test here.
    ASSERT_EQ(model.Quests.size(), kCatalogue.size());
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        const Row& row = kCatalogue[i];
        SCOPED_TRACE(row.key);
        const auto quest = model.GetQuest(static_cast<int>(i));
        ASSERT_TRUE(quest);
        // Looking a quest up by ID and by position must give the same object, not an equal copy,
        // because progress is kept in the quest itself.
        EXPECT_EQ(quest, model.Quests[i]);
        EXPECT_EQ(quest->ID, static_cast<int>(i));
        EXPECT_EQ(quest->Type, row.kind);
        EXPECT_EQ(quest->LevelReq, row.level);
        EXPECT_EQ(quest->ReqAmount, row.amount);
        EXPECT_EQ(quest->XPReward, row.xp);
        EXPECT_EQ(quest->Progress, 0);
        EXPECT_EQ(quest->ProgressTerm, row.progressTerm);
        EXPECT_EQ(quest->Name, std::string("StoryQuestName_") + row.key);
        EXPECT_EQ(quest->QuestStartDesc, std::string("StoryQuestStartDesc_") + row.key);
        EXPECT_EQ(quest->QuestEndDec, std::string("StoryQuestEndDesc_") + row.key);
        switch (row.kind) {
        case StoryQuestType::FIND: {
            // The cast checks the object's real class on top of its Type value, and a null result
            // ends the test before the members are read.
            const auto* find = dynamic_cast<const FindStoryQuest*>(quest.get());
            ASSERT_TRUE(find);
            EXPECT_EQ(find->FindObject, row.what);
            break;
        }
        case StoryQuestType::FOLLOW: {
            const auto* follow = dynamic_cast<const FollowStoryQuest*>(quest.get());
            ASSERT_TRUE(follow);
            EXPECT_EQ(follow->HorseNames, row.horses);
            EXPECT_EQ(follow->HorseIDs, row.ids);
            EXPECT_EQ(follow->Destination, row.what);
            break;
        }
        case StoryQuestType::INTERACT: {
            const auto* interact = dynamic_cast<const InteractStoryQuest*>(quest.get());
            ASSERT_TRUE(interact);
            EXPECT_EQ(interact->HorseNames, row.horses);
            EXPECT_EQ(interact->HorseIDs, row.ids);
            EXPECT_EQ(static_cast<int>(interact->Interact), row.what);
            break;
        }
        }
    }
    // Valid IDs run from 0 to 18, so these are the nearest values outside either end; both must
    // give an empty pointer.
    EXPECT_FALSE(model.GetQuest(-1));
    EXPECT_FALSE(model.GetQuest(19));
}

TEST_F(StoryCatalogue, EachKindSetsItsRewardAndTheHorseKindsCountTheirHorses) {
    // The amount comes from the length of the horse list, three here, so it cannot disagree with
    // the horses.
    const FollowStoryQuest follow(1, "n", "s", "e", {"a", "b", "c"}, {1, 2, 3}, 4, "");
    EXPECT_EQ(follow.ReqAmount, 3);
    EXPECT_EQ(follow.XPReward, StoryQuestsModel::FOLLOW_QUEST_XP);
    const InteractStoryQuest interact(1, "n", "s", "e", {"a", "b"}, {1, 2}, InteractType::Mate, "");
    EXPECT_EQ(interact.ReqAmount, 2);
    EXPECT_EQ(interact.XPReward, StoryQuestsModel::INTERACT_QUEST_XP);
    // A find quest has no list to count, so its amount of 7 is passed in.
    const FindStoryQuest find(1, "n", "s", "e", 7, 1, "");
    EXPECT_EQ(find.ReqAmount, 7);
    EXPECT_EQ(find.XPReward, StoryQuestsModel::FIND_QUEST_XP);
    // Built from the base class, a quest of type FIND gets 4 and not FIND_QUEST_XP: the reward of
    // a kind is set by its derived class, not by the type value.
    const StoryQuest plain(StoryQuestType::FIND, 1, "n", "s", "e", 2, "");
    EXPECT_EQ(plain.XPReward, 4);
}

TEST_F(StoryCatalogue, EveryModelSharesTheSameQuestsUntilAWipeDropsThem) {
    StoryQuestsModel first(game.runtime());
    // Stands for a hunt with two of its three potions found.
    first.Quests[2]->Progress = 2;
    const StoryQuestsModel second(game.runtime());
    EXPECT_EQ(second.Quests[2], first.Quests[2]);
    EXPECT_EQ(second.Quests[2]->Progress, 2);

    game.runtime().Single<ProfileReset>().Run();
    // A model made after the reset gets new quest objects. The first model still holds the old
    // ones, so their addresses cannot be reused and comparing the pointers is reliable.
    const StoryQuestsModel wiped(game.runtime());
    EXPECT_NE(wiped.Quests[2], first.Quests[2]);
    EXPECT_EQ(wiped.Quests[2]->Progress, 0);
}

TEST(StoryQuestSprites, RepeatedHuntsAndWalksShareAPicture) {
    // Numbers count from 1, one above the quest's ID: IDs 2 and 7 become 3 and 8 and both use 3_8.
    // The other shared pairs are 5 with 13 and 14 with 17, and the suffix names both numbers.
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "1"},     {2, "2"},   {3, "3_8"},   {4, "4"},   {5, "5_13"},   {6, "6"},   {7, "7"},
        {8, "3_8"},   {9, "9"},   {10, "10"},   {11, "11"}, {12, "12"},    {13, "5_13"}, {14, "14_17"},
        {15, "15"},   {16, "16"}, {17, "14_17"}, {18, "18"}, {19, "19"}};
    for (const auto& [number, suffix] : cases)
        EXPECT_EQ(StoryQuestPanel::SpriteName(number), "story_quests_" + suffix) << number;
}

// A row built as the story row template is: the image, the title, the XP, the three buttons,
// the padlock and the level label in its group.
class StoryPanel : public ::testing::Test {
protected:
    // The row is built in the scene's callback, so panel is null until LoadScene has run. If
    // loading fails, the assertion makes gtest skip the test body, which would otherwise use that
    // null pointer.
    void SetUp() override {
        game.runtime().GetSceneManager().Register("PanelTest", [this](engine::Scene&) {
            engine::GameObject& root = engine::GameObject::Create("Row");
            panel = &root.AddComponent<StoryQuestPanel>();
            panel->questImage = engine::GameObject::Create("Image", &root.transform()).AddComponent<engine::ui::UISprite>();
            panel->xpReward = engine::GameObject::Create("XP", &root.transform()).AddComponent<engine::ui::UILabel>();
            // Loops over the addresses of the three members, so that each assignment fills the
            // panel's own field.
            for (auto* button : {&panel->goButton, &panel->redoButton, &panel->infoButton})
                *button = engine::GameObject::Create("Button", &root.transform()).AddComponent<engine::ui::UIButton>();
            panel->padlock = engine::GameObject::Create("Padlock", &root.transform()).AddComponent<engine::ui::UISprite>();
            // The level label needs a parent of its own, since Shown() reads the active flag of
            // that parent; directly under the row it would read the row's flag instead.
            engine::GameObject& group = engine::GameObject::Create("LevelGroup", &root.transform());
            panel->questLevelReqLabel = engine::GameObject::Create("Level", &group.transform()).AddComponent<engine::ui::UILabel>();
        });
        ASSERT_TRUE(game.LoadScene("PanelTest"));
    }

    // Which of the five shows: "level", "padlock", "info", "redo" or "go"; "?" for none or several.
    std::string Shown() const {
        // Gathers everything that is active instead of stopping at the first hit, so a button left
        // on beside the right one also fails the test.
        std::vector<std::string> shown;
        if (panel->questLevelReqLabel->transform().parent()->gameObject().activeSelf()) shown.push_back("level");
        if (panel->padlock->gameObject().activeSelf()) shown.push_back("padlock");
        if (panel->infoButton->gameObject().activeSelf()) shown.push_back("info");
        if (panel->redoButton->gameObject().activeSelf()) shown.push_back("redo");
        if (panel->goButton->gameObject().activeSelf()) shown.push_back("go");
        return shown.size() == 1 ? shown[0] : "?";
    }

    test::TestGame game;
    StoryQuestPanel* panel = nullptr;
};

TEST_F(StoryPanel, ShowsExactlyOneOfFiveThingsByTheFirstRuleThatHolds) {
    struct Case {
        const char* what;
        // A current of -1 means that no quest is being played; unlocked is a quest ID, while level
        // is the player's.
        int quest, progress, current, unlocked, level;
        const char* shown;
    };
    // Quest 5 needs level 7, so at level 3 its level shows although it also lies beyond the
    // unlocked 0. Quest 6 needs three horses: while it is played, progress 2 gives info and 3
    // gives redo. Quest 2 with progress 0 still gives redo when 5 is unlocked, because it lies
    // below it.
    const Case cases[] = {
        {"a new player's first quest", 0, 0, -1, 0, 1, "go"},
        {"the second quest below its level", 1, 0, -1, 0, 1, "level"},
        {"the second quest at its level, not yet unlocked", 1, 0, -1, 0, 2, "padlock"},
        {"the level comes before the padlock", 5, 0, -1, 0, 3, "level"},
        {"the quest being played", 0, 0, 0, 0, 1, "info"},
        {"the quest being played, part done", 6, 2, 6, 6, 9, "info"},
        {"the quest being played, all done", 6, 3, 6, 6, 9, "redo"},
        {"a quest finished before", 0, 1, -1, 1, 3, "redo"},
        {"a quest below the unlocked one with its progress lost", 2, 0, -1, 5, 9, "redo"},
        {"the next quest once the first is done", 1, 0, -1, 1, 3, "go"},
        {"an abandoned quest to replay", 2, 0, 4, 5, 9, "redo"},
    };
    StoryQuestsModel model(game.runtime());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto quest = model.GetQuest(c.quest);
        // Set before SetQuest so that the panel sees it, and set in each case because several
        // cases use the same shared quest. The panel is reused as well, so SetQuest has to switch
        // off what the previous case left showing.
        quest->Progress = c.progress;
        panel->SetQuest(quest, c.current, c.unlocked, c.level);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(StoryPanel, FillsThePictureTitleRewardAndLevel) {
    StoryQuestsModel model(game.runtime());
    // ID 7 is number 8, hence the picture shared with number 3.
    panel->SetQuest(model.GetQuest(7), -1, 0, 1);
    EXPECT_EQ(panel->questImage->spriteName, "story_quests_3_8");
    EXPECT_EQ(panel->xpReward->text(), "30");
    EXPECT_EQ(panel->questLevelReqLabel->text(), "11");
    EXPECT_EQ(panel->Quest, model.GetQuest(7));
    EXPECT_FALSE(panel->isCurrentStory);
    // Refilling the same panel must replace the earlier picture and flag. Level 40 is above the
    // required 32 and the quest is unlocked, so as the current quest with progress left it shows
    // info.
    panel->SetQuest(model.GetQuest(18), 18, 18, 40);
    EXPECT_EQ(panel->questImage->spriteName, "story_quests_19");
    EXPECT_TRUE(panel->isCurrentStory);
    EXPECT_EQ(Shown(), "info");
}

}
