#include "alocador.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ManterMemoriaDoAlocador() {
#if defined(__GLIBC__)
    // 64 MB kept at the top of the heap and 16 MB asked for beyond each growth: a screen's list or a batch of
    // documents reuses its pages. Blocks up to 32 MB come from the heap rather than from a mapping of their
    // own (the largest documents the program holds are a few MB).
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
#endif
}
