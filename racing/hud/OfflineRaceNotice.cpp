/*
 * Tells the player once, at the scene's start, why the race is offline. Start turns the recorded
 * cause into a text term, shows the label, marks the cause as told and hides the label when the
 * race starts.
 */
#include "racing/hud/OfflineRaceNotice.h"

#include "core/flow/WentOffline.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "quests/timed/RaceEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/net/Client.h"

namespace RacingScripts {

using QuillmoorGames::Stallwend::WentOffline;

void OfflineRaceNotice::Start() {
    auto& wentOffline = runtime().Single<WentOffline>();
    const char* term = nullptr;
    switch (wentOffline.Untold()) {
    case WentOffline::Cause::ServerFull: term = SERVER_FULL_TERM; break;
    case WentOffline::Cause::ServerUnreachable: term = SERVER_UNREACHABLE_TERM; break;
    case WentOffline::Cause::ConnectionLost: term = CONNECTION_LOST_TERM; break;
    case WentOffline::Cause::None: break;
    }
    DynamicLocalizedUILabel* shown = label.Get();
    // The cause is not marked as told on this path, since nothing was shown.
    if (!term || !shown || !runtime().Single<engine::net::Client>().OfflineMode()) {
        Hide();
        return;
    }
    // Energy is mentioned only for a lost connection that gave some back; the wording then depends
    // on whether the cut race had begun.
    if (const int energy = wentOffline.EnergyGivenBack(); energy > 0 && term == CONNECTION_LOST_TERM)
        shown->SetTextFromTerm(ENERGY_PARAM, std::to_string(energy),
                               wentOffline.CutRaceBegun() ? RACE_CUT_SHORT_TERM : COUNTDOWN_CUT_TERM);
    else
        shown->SetTextFromTerm(term);
    shown->gameObject().SetActive(true);
    wentOffline.Told();
    // The subscription is kept in a member so that it outlives Start.
    if (auto* events = race.Get()) started = events->RaceStarted.Subscribe([this] { Hide(); });
}

void OfflineRaceNotice::Hide() {
    if (auto* shown = label.Get()) shown->gameObject().SetActive(false);
}

void OfflineRaceNotice::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("label", label).Need("race", race);
}

}
