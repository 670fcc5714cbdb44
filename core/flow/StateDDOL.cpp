/*
 * Keeps one instance through KeptInstance and holds the quests panel request as a key in the plain
 * store, not in a member.
 */
#include "core/flow/StateDDOL.h"

#include "engine/core/KeptInstance.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlainStore.h"

namespace QuillmoorGames::Stallwend {

StateDDOL* StateDDOL::Instance() { return engine::KeptInstance<StateDDOL>::Find(); }

void StateDDOL::Awake() { engine::KeptInstance<StateDDOL>::Claim(*this); }

bool StateDDOL::ShowQuestsPanelOnLoad() const { return runtime().GetPrefs().HasKey(QUEST_LOG_DUE_KEY); }

void StateDDOL::SetShowQuestsPanelOnLoad(bool show) {
    engine::prefs::PlainStore& store = runtime().GetPrefs();
    // Only the key's presence is read, so clearing must delete it; storing 0 would still count as
    // a request.
    if (show)
        store.SetInt(QUEST_LOG_DUE_KEY, 1);
    else if (store.HasKey(QUEST_LOG_DUE_KEY))
        store.DeleteKey(QUEST_LOG_DUE_KEY);
}

}
