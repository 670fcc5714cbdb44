#pragma once

namespace engine::net {

// Asks the kernel to give the calling thread short scheduling slices. A thread that wakes
// for every frame and runs for microseconds, on a CPU shared with batch work (a build, say),
// otherwise waits until that work's slice ends, several milliseconds, and every frame waits
// with it; a thread with short slices (Linux 6.12 and later) runs at once when it wakes. An
// older kernel ignores the request, and a thread under another policy than the normal one is
// left as it is.
void AskForShortSlices();

}
