#pragma once

#include "engine/core/Behaviour.h"

#include <optional>
#include <string>

namespace engine::l10n {

// Shows a term on the label of its object: its translation in the current language with
// the parameters of the object's LocalizedTermParameters filled in, now and again after
// every change of language (while the object is active; it catches up when it is
// activated). A term the data lacks leaves the label as it is.
class LocalizedTerm : public Behaviour {
public:
    const std::string& term() const { return term_; }
    void SetTerm(std::string term);
    // The text last shown for the term (translation with parameters), if any.
    const std::string& translation() const { return shown_; }
    // Translates again now.
    void OnLocalize();

    void Awake() override;
    void OnEnable() override;

private:
    std::string term_;
    std::string shown_;
};

}
