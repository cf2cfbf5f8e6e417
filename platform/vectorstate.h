#pragma once

namespace zelvora {

/// Marks the upper halves of the processor's vector registers as clean (vzeroupper), when the
/// processor has them; does nothing elsewhere. Qt's event processing and painting can leave them
/// dirty, and then every switch between plain SSE code and the maths library's AVX code (sin,
/// fma) costs tens of nanoseconds on some processors, which multiplies a numeric loop's time.
/// Call it where toolkit work hands back to such a loop.
void clearUpperVectorState();

} // namespace zelvora
