#pragma once

namespace engine::prefs {

// What a completed change survives. Every change is written to the operating system
// before the setter returns, which is enough when the process is killed; surviving a
// power cut also needs each change flushed to the disk, which costs far more.
enum class Durability { KilledProcess = 0, PowerLoss = 1 };

}
