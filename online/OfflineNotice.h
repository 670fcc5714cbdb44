#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace QuillmoorGames::Stallwend {

class UIFramework;

// Tells a player whom the game took offline what happened and the way back: a notice over the
// main scene that the drop left them in, at its turn, up until they close it. The idle limit's
// drop, a server that refused the connection or could not be reached, and a lost connection each
// say so.
class OfflineNotice : public engine::Behaviour {
public:
    static constexpr const char* HEADER_TERM = "Room_IdleOfflineHeader";
    static constexpr const char* BODY_TERM = "Room_IdleOfflineBody";
    static constexpr const char* SERVER_FULL_TERM = "Room_OfflineServerFullBody";
    static constexpr const char* SERVER_UNREACHABLE_TERM = "Room_OfflineUnreachableBody";
    static constexpr const char* CONNECTION_LOST_TERM = "Room_OfflineConnectionLostBody";
    static constexpr const char* OK_TERM = "Ok";
    // Its name in the line of windows that open by themselves.
    static constexpr const char* WINDOW = "offline notice";

    engine::Ref<UIFramework> uiFramework;

    void Start() override;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;
};

}
