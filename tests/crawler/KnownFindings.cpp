#include "tests/crawler/KnownFindings.h"

#include <algorithm>
#include <array>
#include <string>

namespace crawler {

namespace {

// ===== Log lines the game writes on purpose, each with why the walk meets it =====
constexpr std::array<ExpectedLog, 0> kExpectedLogs = {};

// ===== Known faults: found by the walk, being mended elsewhere; drop an entry once its mend
// has landed (merge main, rerun the long walk: it names the entries that nothing matched) =====
constexpr KnownFault After(std::string_view detail, std::string_view point) {
    return {FindingKind::AnsweredAfterClose, "", {}, "", "", detail, point};
}

constexpr KnownFault kKnownFaults[] = {
    // A closing window's controls answer until its move-out ends.
    After("after tap OfferClose, which ends the window OfferPanel",
          "wt-63a, a window answers nothing from the tap that closes it: the offer's buy after its close"),
    After("after tap CloseStore, which ends the window CurrencyStore",
          "wt-63a, a window answers nothing from the tap that closes it: the currency store's packs after its close"),
    After("which ends the window Events",
          "wt-63a, a window answers nothing from the tap that closes it: the events' finish after their close"),
    After("which ends the window Quests",
          "wt-63a, a window answers nothing from the tap that closes it: the quest log's rows and level buy after its "
          "close, its Go, its claim or its level buy"),
    After("which ends the window Farm",
          "wt-63a, a window answers nothing from the tap that closes it: the farm's slot buy and collect after its close"),
    After("which ends the window PrizeScreen",
          "wt-63a, a window answers nothing from the tap that closes it: the prize draw's level-up and better-chance "
          "buys after its close"),
    After("which ends the window SocialLinks",
          "wt-63a, a window answers nothing from the tap that closes it: the social links' visits, log-in and shares "
          "after their close"),
    After("which ends the window Dialog1(Clone)",
          "wt-63a, a window answers nothing from the tap that closes it: a dialog's Yes after its No or Close (the "
          "stables' sale), the feedback's answers after its Close"),
    After("which ends the window QuestAchievedNotice(Clone)",
          "wt-63a, a window answers nothing from the tap that closes it: the quest notice's claim after its Later"),
    // A view's way back gives the map back while the view still answers.
    After("after tap StablesReturn, which ends the view",
          "wt-63a, a view's way back: the stables' upgrade and sale after their return"),
    After("after tap FollowReturn, which ends the view",
          "wt-63a, a view's way back: the follow view's feed after its return"),
    // A step's target answers from the step's start, before its message and arrow show.
    {FindingKind::AnsweredAfterClose, "tutorial", {}, "", "", ", before that step showed it",
     "wt-63a, between two tutorial steps only the skip answers: a step's target answers before the step shows it"},
    // Found by the taps after closes, and no one's work yet.
    After("UpgradeButton answered after tap UpgradeButton, which ends the view UpgradeStableGroup",
          "no one's yet, the stables: a second tap of a stable's Upgrade a few frames after the first pays its price "
          "again, for one upgrade"),
    After("after tap UpgradeFarmButton, which ends the view FoodSlotsGroup",
          "no one's yet, the farm: its slot buy and collect still answer a few frames after its upgrade's tap"),
    After("after tap StablesButton, which ends the view",
          "no one's yet, a view's opening: the map's chat and free gift still answer a few frames after the stables' "
          "tap, and open over the stables"),
    After("after tap CloseUpButton, which ends the view",
          "no one's yet, a view's opening: the map's free gift still answers a few frames after My horse's tap, and "
          "opens over the follow view"),
};

// Whether the path holds the commands in that order.
bool Holds(const std::vector<std::string>& path, const std::array<std::string_view, 2>& commands) {
    auto at = path.begin();
    for (std::string_view command : commands) {
        if (command.empty()) continue;
        at = std::find(at, path.end(), command);
        if (at == path.end()) return false;
        ++at;
    }
    return true;
}

}

bool Matches(const KnownFault& fault, const Finding& finding) {
    auto holds = [](const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; };
    return fault.kind == finding.kind && (fault.start.empty() || fault.start == finding.start) &&
           Holds(finding.path, fault.pathHas) && (fault.lastTap.empty() || LastTap(finding.path) == fault.lastTap) &&
           (fault.screenHas.empty() || holds(finding.screen, fault.screenHas)) &&
           (fault.detail.empty() || holds(finding.detail, fault.detail));
}

const ExpectedLog* ExpectedLogLine(std::string_view line) {
    for (const ExpectedLog& expected : kExpectedLogs)
        if (line.find(expected.part) != std::string_view::npos) return &expected;
    return nullptr;
}

std::vector<const KnownFault*> KnownFaults() {
    std::vector<const KnownFault*> faults;
    for (const KnownFault& fault : kKnownFaults) faults.push_back(&fault);
    return faults;
}

const KnownFault* KnownFaultOf(const Finding& finding) {
    for (const KnownFault& fault : kKnownFaults)
        if (Matches(fault, finding)) return &fault;
    return nullptr;
}

}
