#pragma once

namespace engine::prefs {

// What a completed change survives. By default every change is in the operating system's
// hands when its setter returns, which a killed process cannot undo; a power cut or an OS
// crash may lose the changes made since the last checkpoint but never leaves the store
// corrupt. PowerLoss also flushes each change to the disk, which costs far more.
enum class Durability { KilledProcess = 0, PowerLoss = 1 };

}
