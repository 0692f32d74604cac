#pragma once
// Lets go of a library's code pages the process keeps mapped but no longer runs: they stay in
// the system's file cache, and the next call into them maps them again, unchanged.
#include <cstddef>

namespace sys_detail {

// Every executable, privately mapped file whose path holds `library` and whose pages are
// all the file's own (none copied on a write, as code patched in place would be) is let go
// from the process's resident memory. Returns the bytes of the mappings let go.
size_t ReleaseMappedCode(const char* library);

// The same for every privately mapped file whose path holds `path` that the process only
// reads, as code or as data (a library's tables, a font read mapped).
size_t ReleaseMappedFiles(const char* path);

}  // namespace sys_detail
