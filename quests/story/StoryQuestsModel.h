#pragma once

#include "quests/story/StoryQuest.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace QuillmoorGames::Stallwend {

// The story's nineteen quests in order and the horses they use. The quest objects are one
// set per process (a single instance of the runtime), shared by every model, so their
// progress outlives a scene; they mirror the stored story state, so a wipe drops them.
class StoryQuestsModel {
public:
    static constexpr int FIND_QUEST_XP = 30;
    static constexpr int FOLLOW_QUEST_XP = 20;
    static constexpr int INTERACT_QUEST_XP = 10;

    static constexpr int bigLakeDestination = 0;
    static constexpr int farmDestination = 1;
    static constexpr int caveEntrance2Dest = 2;
    static constexpr int jumpArenaDest = 3;
    static constexpr int caveWaterfall = 4;
    static constexpr int merevaleCoveHut = 5;
    static constexpr int DESTINATION_COUNT = 6;

    static constexpr int healingPotion = 0;
    static constexpr int chest = 1;

    static constexpr int QUEST_COUNT = 19;

    // The horse lists: name terms and base-look ids, pairwise.
    static inline const std::vector<std::string> fionaName{"Fiona"};
    static inline const std::vector<int> fionaHorse{101};
    static inline const std::vector<std::string> fionaFoalNames{"Fiona's foal", "Fiona's foal"};
    static inline const std::vector<int> fionaFoals{51, 52};
    static inline const std::vector<std::string> twilightName{"Twilight"};
    static inline const std::vector<int> twilightHorse{15};
    static inline const std::vector<std::string> pepperName{"Pepper"};
    static inline const std::vector<int> pepperHorse{5};
    static inline const std::vector<std::string> friesianFamilyNames{"Pappa Friesian", "Mamma Friesian",
                                                                     "Baby Friesian"};
    static inline const std::vector<int> friesianFamily{41, 40, 50};
    static inline const std::vector<std::string> sportFriesianNames{"Sport Friesian", "Sport Friesian"};
    static inline const std::vector<int> sportFriesians{41, 42};
    static inline const std::vector<std::string> pegasusName{"Beautiful Pegasus"};
    static inline const std::vector<int> pegasus{77};
    static inline const std::vector<std::string> pegasusFamilyNames{"Beautiful Pegasus", "Baby Pegasus"};
    static inline const std::vector<int> pegasusFamily{77, 79};
    static inline const std::vector<std::string> mateName{"Mate"};
    static inline const std::vector<int> mateHorse{5};
    static inline const std::vector<std::string> foalAdoptName{"Abandoned Foal"};
    static inline const std::vector<int> foalAdopt{55};
    static inline const std::vector<std::string> familyNames{"Mate", "Adopted Foal"};
    static inline const std::vector<int> familyHorses{5, 55};

    using QuestList = std::vector<std::shared_ptr<StoryQuest>>;

    // The runtime's shared quest objects, made on first use.
    static const QuestList& storyQuestsData(engine::Runtime& runtime);
    // A new set of the nineteen quests in catalogue order, unnumbered.
    static QuestList BuildStoryQuests();

    explicit StoryQuestsModel(engine::Runtime& runtime);

    // The shared quests, numbered 0 to 18 by position.
    QuestList Quests;

    // The quest at that position; nullptr outside the catalogue.
    std::shared_ptr<StoryQuest> GetQuest(int questNum) const;

    // The catalogue's three terms of a key.
    static std::string NameTerm(const std::string& key) { return "StoryQuestName_" + key; }
    static std::string StartTerm(const std::string& key) { return "StoryQuestStartDesc_" + key; }
    static std::string EndTerm(const std::string& key) { return "StoryQuestEndDesc_" + key; }

private:
    struct SharedQuests;
};

}
