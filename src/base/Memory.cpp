#include "base/Memory.h"
#include <cstdlib>  // defines __GLIBC__ on the GNU C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qv {

void KeepFreedMemory()
{
#if defined(__GLIBC__)
    // Blocks up to 32 MB come from the heap, and up to 256 MB freed at its top stay there.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

}  // namespace qv
