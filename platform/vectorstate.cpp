#include "platform/vectorstate.h"

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define ZELVORA_ZEROUPPER 1
#include <immintrin.h>
#endif

namespace zelvora {

#ifdef ZELVORA_ZEROUPPER
namespace {

// Compiled for AVX on its own, so that the rest of the program keeps running on any x86
// processor; it is only reached after the processor has said it has AVX.
__attribute__((target("avx"))) void zeroUpper()
{
    _mm256_zeroupper();
}

} // namespace
#endif

void clearUpperVectorState()
{
#ifdef ZELVORA_ZEROUPPER
    // Initialised explicitly, so that a call made during static initialisation answers right.
    static const bool avx = (__builtin_cpu_init(), __builtin_cpu_supports("avx"));
    if (avx)
        zeroUpper();
#endif
}

} // namespace zelvora
