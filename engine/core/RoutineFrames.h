#pragma once

#include <cstddef>

namespace engine::detail {

// The storage of routines' coroutine frames. Components start routines all the time (a
// trick after a random wait, a splash a moment later), and a frame of a settled scene
// allocates nothing: a frame that ends waits in a list by its size for the next routine of
// that size. The lists are a memory cache of the thread, like the allocator's own, and hold
// no state of any runtime: runtimes on one thread share them without seeing one another.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;

}
