/*
 * Fills one runtime's moderation words, bad word filter and localization with small made-up data
 * that a test can name in full.
 */
#pragma once

#include "core/text/ModerationWords.h"

#include "engine/core/Runtime.h"
#include "engine/device/BadWordFilter.h"
#include "engine/l10n/Localization.h"

namespace test {

// Word lists of the tests' own, so that the tests do not depend on the shipped lists.
inline void UseModerationFixture(engine::Runtime& rt) {
    auto& words = rt.Single<QuillmoorGames::Stallwend::ModerationWords>();
    // Assigning replaces whatever the three lists held before.
    words.heavy = {"badword", "rude", "two words"};
    words.hidden = {"b a d", "call me", "ph0ne"};
    words.forgivenLonger = {"cheat", "patched"};
    auto& filter = rt.Single<engine::device::BadWordFilter>();
    filter.AddSource("_global", {"globalbad"});
    filter.AddSource("english", {"englishbad"});
    filter.AddSource("french", {"mauvais"});
    filter.AddSource("german", {"schlecht"});
    // The languages and the filter's lists differ on purpose of coverage: Klingon gets no list
    // here, and german has a list but no language.
    rt.Single<engine::l10n::Localization>().LoadText(
        R"({"languages": [{"name": "English", "code": "en"}, {"name": "French", "code": "fr"},
                          {"name": "Klingon", "code": "tlh"}]})",
        "fixture");
}

}
