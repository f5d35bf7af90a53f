// Memory: the program's heap as the framework reports it (the footprint of what a module load
// added) and gives back to the system after a scene change. Native builds ask glibc's allocator,
// the web build emscripten's (dlmalloc). Any thread; cheap enough for every module load.
#pragma once

namespace engine {

// Kilobytes the program's allocations hold now.
double heapInUseKB();

// Hands the allocator's free memory back to the system where it can; changes no allocation.
void releaseFreeHeap();

}  // namespace engine
