/*
 * Fills a group with pointers taken from the balance tables' stage list.
 */
#include "core/tables/TimedEventGroup.h"

#include "core/tables/DifficultyCurves.h"

namespace QuillmoorGames::Stallwend {

TimedEventGroup::TimedEventGroup(float initialDelay, int firstStage, int lastStage) : initialDelay(initialDelay) {
    const auto& table = DifficultyCurves::TimedEventStages();
    // Indexes outside the table are skipped, so the group can end up shorter.
    for (int i = firstStage; i <= lastStage; ++i)
        if (i >= 0 && i < static_cast<int>(table.size())) stages.push_back(table[static_cast<std::size_t>(i)]);
}

}
