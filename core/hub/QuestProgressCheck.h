#pragma once

namespace QuillmoorGames::Stallwend {

// The quests' re-check of every current goal against the present state, which the stables
// and farms ask for when an upgrade or a delivery has ended. The quest model serves it.
class QuestProgressCheck {
public:
    virtual ~QuestProgressCheck() = default;
    virtual void CheckCurrentQuests() = 0;
};

}
