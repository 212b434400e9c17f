// The web toolchain's C library has mallinfo but not the glibc calls the memory figures use; these
// give the same figures from it, for the web build only.
#pragma once
#include_next <malloc.h>

struct mallinfo2 {
    size_t arena, ordblks, smblks, hblks, hblkhd, usmblks, fsmblks, uordblks, fordblks, keepcost;
};

static inline struct mallinfo2 mallinfo2(void) {
    struct mallinfo m = mallinfo();
    struct mallinfo2 out = {(size_t)m.arena,    (size_t)m.ordblks, (size_t)m.smblks,  (size_t)m.hblks,
                            (size_t)m.hblkhd,   (size_t)m.usmblks, (size_t)m.fsmblks, (size_t)m.uordblks,
                            (size_t)m.fordblks, (size_t)m.keepcost};
    return out;
}

// The page's memory only grows; there is nothing to give back.
static inline int malloc_trim(size_t) {
    return 0;
}
