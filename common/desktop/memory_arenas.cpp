/*
 * Caps glibc malloc at two arenas, set once through mallopt.
 */
#include "memory_arenas.h"

#include <malloc.h>

namespace kvero {

void ShareMemoryArenas() { ::mallopt(M_ARENA_MAX, 2); }

}  // namespace kvero
