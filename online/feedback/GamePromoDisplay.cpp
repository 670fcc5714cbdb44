/*
 * Fills one promotion card from a game's record and points its download button at a store page.
 * SetGameDetails keeps a copy of the record and then wires the button, whose click hands the link
 * to WebLinks. Parts that are not set are skipped.
 */
#include "online/feedback/GamePromoDisplay.h"

#include "online/feedback/RateUsPanel.h"

#include "core/labels/DynamicLocalizedUILabel.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/WebLinks.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"

namespace QuillmoorGames {

void GamePromoDisplay::SetGameDetails(const GamePromoInfo& game) {
    if (auto* sprite = icon.Get()) sprite->spriteName = game.IconName;
    if (auto* sprite = promoImage.Get()) sprite->spriteName = game.ImageName;
    if (auto* label = title.Get()) label->SetTextFromTerm(game.TitleTerm);
    if (auto* label = description.Get()) label->SetTextFromTerm(game.DescTerm);
    gamePromoInfo = game;
    SetDownloadButtonAction(game);
}

void GamePromoDisplay::SetDownloadButtonAction(const GamePromoInfo& game) {
    const bool amazon =
        runtime().Single<engine::device::DeviceInfo>().installerName == Stallwend::RateUsPanel::AMAZON_INSTALLER;
    // Index 2 when the installer name equals the Amazon one, index 1 for every other name; index 0
    // is not read here.
    const std::string link = game.Links[amazon ? 2 : 1];
    auto* button = downloadButton.Get();
    if (!button) return;
    // The handler holds a Ref and its own copy of the link, so a click after the card is gone does
    // nothing.
    engine::Ref<GamePromoDisplay> self(this);
    button->onClick.Set([self, link] {
        if (auto* display = self.Get()) display->DownloadButtonAction(link);
    });
}

void GamePromoDisplay::DownloadButtonAction(const std::string& link) {
    runtime().Single<engine::device::WebLinks>().Open(link);
}

void GamePromoDisplay::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("icon", icon).Need("promoImage", promoImage).Need("title", title).Need("description", description)
        .Need("downloadButton", downloadButton);
}

}
