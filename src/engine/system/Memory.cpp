#include "engine/system/Memory.h"

#include <malloc.h>

#include <cstddef>

#ifdef __EMSCRIPTEN__
// emscripten's dlmalloc has the trim but its malloc.h does not declare it.
extern "C" int malloc_trim(std::size_t pad);
#endif

namespace engine {

double heapInUseKB() {
#ifdef __EMSCRIPTEN__
    // emscripten's mallinfo (its compat malloc.h), in a 32-bit heap: no mapped regions.
    const struct mallinfo mi = mallinfo();
    return static_cast<double>(static_cast<unsigned>(mi.uordblks)) / 1024.0;
#else
    const struct mallinfo2 mi = mallinfo2();
    return static_cast<double>(mi.uordblks + mi.hblkhd) / 1024.0;
#endif
}

void releaseFreeHeap() { malloc_trim(0); }

}  // namespace engine
