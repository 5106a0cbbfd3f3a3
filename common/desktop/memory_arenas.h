#pragma once

namespace kvero {

// Keeps the program's memory in two malloc arenas: the main thread's, and one
// that its other threads share. The C library would give threads up to
// eight arenas per core, and memory freed in one arena serves only the
// threads of that arena: a thread that plans a large run, and those that list
// the folder again after it, each kept their own share (at 1,000,000 files 20
// MB more at the peak). Called at the start, before any thread.
void ShareMemoryArenas();

}  // namespace kvero
