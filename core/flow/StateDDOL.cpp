#include "core/flow/StateDDOL.h"

#include "engine/core/KeptInstance.h"

namespace QuillmoorGames::Stallwend {

StateDDOL* StateDDOL::Instance() { return engine::KeptInstance<StateDDOL>::Find(); }

void StateDDOL::Awake() { engine::KeptInstance<StateDDOL>::Claim(*this); }

}
