#pragma once
// How the process keeps memory it has freed.
//
// A level that goes frees most of what the game holds, and the next one asks for about as much
// again at once. By default the C library hands a large free block at the top of its heap back to
// the system as soon as it appears, so destroying a crowd pays for unmapping its pages, and
// making the next crowd pays for faulting them in again. The game keeps up to `kKeptFreeBytes`
// of freed memory for itself instead. Called by the first world made; calling it again does
// nothing.

#include <cstddef>

namespace engine {

inline constexpr size_t kKeptFreeBytes = size_t{256} << 20;

void KeepFreedMemory();

}  // namespace engine
