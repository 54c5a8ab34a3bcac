#include "platform/core/memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void KeepFreedMemory() {
  static const bool done = [] {
#if defined(__GLIBC__)
    // Setting the trim threshold also fixes the size above which blocks are mapped on their own
    // (which the library would otherwise raise as it sees large blocks come and go): it is set to
    // the library's own upper bound, so only the very largest blocks are mapped and unmapped.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptFreeBytes));
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
    return true;
  }();
  (void)done;
}

}  // namespace engine
