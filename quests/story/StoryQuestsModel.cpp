/*
 * Builds the fixed list of story quests and keeps one set of the quest objects in the runtime, so
 * that each model made on that runtime works on the same quests. Three helpers turn a text key
 * into the name, start and end terms and append one quest, and BuildStoryQuests calls them in
 * story order. The model's constructor then copies the list of pointers and numbers the quests by
 * position, which is the number GetQuest looks up.
 */
#include "quests/story/StoryQuestsModel.h"

#include "core/flow/ProfileReset.h"
#include "quests/story/FindStoryQuest.h"
#include "quests/story/FollowStoryQuest.h"
#include "quests/story/InteractStoryQuest.h"

#include "engine/core/Runtime.h"

namespace QuillmoorGames::Stallwend {

// A type of its own lets the runtime hold the list as a single instance, and creating that
// instance builds the quests through the member's initialiser.
struct StoryQuestsModel::SharedQuests {
    QuestList quests = BuildStoryQuests();
};

namespace {

using QuestList = StoryQuestsModel::QuestList;
using Names = std::vector<std::string>;
using Ids = std::vector<int>;

void Find(QuestList& list, const char* key, int level, int amount, int findObject, const char* progress) {
    list.push_back(std::make_shared<FindStoryQuest>(level, StoryQuestsModel::NameTerm(key),
                                                    StoryQuestsModel::StartTerm(key), StoryQuestsModel::EndTerm(key),
                                                    amount, findObject, progress));
}

// Names and ids belong together by position: the foals' quest passes two names with ids 51 and 52,
// one pair for each horse.
void Follow(QuestList& list, const char* key, int level, const Names& names, const Ids& ids, int dest,
            const char* progress) {
    list.push_back(std::make_shared<FollowStoryQuest>(level, StoryQuestsModel::NameTerm(key),
                                                      StoryQuestsModel::StartTerm(key),
                                                      StoryQuestsModel::EndTerm(key), names, ids, dest, progress));
}

void Interact(QuestList& list, const char* key, int level, const Names& names, const Ids& ids, InteractType interact,
              const char* progress) {
    list.push_back(std::make_shared<InteractStoryQuest>(level, StoryQuestsModel::NameTerm(key),
                                                        StoryQuestsModel::StartTerm(key),
                                                        StoryQuestsModel::EndTerm(key), names, ids, interact,
                                                        progress));
}

}

// The order of the calls is the numbering: a quest put in the middle shifts the ID of those after
// it, and with it the match to the controller's spawn groups, which are listed in ID order.
// Required levels rise from 1 to 32 down the list.
QuestList StoryQuestsModel::BuildStoryQuests() {
    using M = StoryQuestsModel;
    QuestList q;
    q.reserve(QUEST_COUNT);
    Follow(q, "TakeFionaToLake", 1, M::fionaName, M::fionaHorse, M::bigLakeDestination, "");
    Follow(q, "FindFionasFoals", 2, M::fionaFoalNames, M::fionaFoals, M::farmDestination, "ProgressTerm_FoalsRescued");
    // Level 3, three items to find, and item index 0, the healing potion.
    Find(q, "FindHealingPotions", 3, 3, M::healingPotion, "ProgressTerm_PotionsFound");
    Interact(q, "HealTwilight", 4, M::twilightName, M::twilightHorse, InteractType::Heal, "");
    Follow(q, "FindPepper", 5, M::pepperName, M::pepperHorse, M::farmDestination, "");
    Follow(q, "FindCaveEntrance", 7, M::pepperName, M::pepperHorse, M::caveEntrance2Dest, "");
    // The stored term ends with a blank.
    Follow(q, "SaveFriesianFamily", 9, M::friesianFamilyNames, M::friesianFamily, M::farmDestination,
           "ProgressTerm_FriesiansRescued ");
    Find(q, "FindMoreHealingPotions", 11, 6, M::healingPotion, "ProgressTerm_PotionsFound");
    Interact(q, "HealTheFriesians", 12, M::sportFriesianNames, M::sportFriesians, InteractType::Heal,
             "ProgressTerm_FriesiansHealed!");
    Find(q, "FindTreasure", 13, 10, M::chest, "Chests Found!");
    Interact(q, "HealPegasus", 14, M::pegasusName, M::pegasus, InteractType::Heal, "");
    Follow(q, "Reunion", 15, M::pegasusFamilyNames, M::pegasusFamily, M::farmDestination,
           "ProgressTerm_PegasusReturned");
    Follow(q, "WalkWithPepper", 17, M::pepperName, M::pepperHorse, M::jumpArenaDest, "");
    Find(q, "HuntForPotions", 19, 15, M::healingPotion, "ProgressTerm_PotionsFound");
    Follow(q, "FindingTheWaterfall", 22, M::pepperName, M::pepperHorse, M::caveWaterfall, "");
    Interact(q, "FindAMate", 25, M::mateName, M::mateHorse, InteractType::Mate, "");
    Find(q, "Find20HealingPotions", 27, 20, M::healingPotion, "ProgressTerm_PotionsFound");
    Interact(q, "AdoptAFoal", 30, M::foalAdoptName, M::foalAdopt, InteractType::Adopt, "");
    Follow(q, "FamilyAdventure", 32, M::familyNames, M::familyHorses, M::merevaleCoveHut, "ProgressTerm_FamilyFound");
    return q;
}

const QuestList& StoryQuestsModel::storyQuestsData(engine::Runtime& runtime) {
    if (auto* shared = runtime.FindSingle<SharedQuests>()) return shared->quests;
    // Reached only when no set exists, so the drop is registered once for each set built, not once
    // for each model.
    runtime.Single<ProfileReset>().DropOnWipe<SharedQuests>();
    return runtime.Single<SharedQuests>().quests;
}

// Quests copies the pointers, so the IDs are written into the shared objects. A later model writes
// the same values again: TakeFionaToLake gets 0 and FamilyAdventure 18.
StoryQuestsModel::StoryQuestsModel(engine::Runtime& runtime) : Quests(storyQuestsData(runtime)) {
    for (std::size_t i = 0; i < Quests.size(); ++i) Quests[i]->ID = static_cast<int>(i);
}

std::shared_ptr<StoryQuest> StoryQuestsModel::GetQuest(int questNum) const {
    // The range is checked before the cast, since a negative number would turn into a huge index.
    // Both -1, the controller's value for no current story, and 19 give nullptr.
    if (questNum < 0 || questNum >= static_cast<int>(Quests.size())) return nullptr;
    return Quests[static_cast<std::size_t>(questNum)];
}

}
