// PixelRows: the software canvas's row kernels on ARGB8888 pixels, in three builds with the same
// results to the byte: plain C++ (the reference), SSE2 (every x86-64 processor) and AVX2 (chosen
// at run time where the processor has it). A blend is SDL's: each colour lane becomes
// round((s x a + d x (255 - a)) / 255), and the alpha lane a + da x (1 - a), the same way.
#pragma once

#include <cstdint>

namespace engine::pixelrows {

// Modulation of a source row: colours and alpha multiplied by these (0...255), rounded.
struct Modulation {
    std::uint32_t r = 255, g = 255, b = 255, a = 255;
};

struct Kernels {
    const char* name;
    // One pixel value over a whole row.
    void (*fill)(std::uint32_t pixel, std::uint32_t* d, int w);
    // Source pixels over destination pixels, each at its own alpha.
    void (*over)(const std::uint32_t* s, std::uint32_t* d, int w);
    // One colour (its alpha byte ignored) at alpha a (1...254) over a row.
    void (*fillOver)(std::uint32_t colour, std::uint32_t a, std::uint32_t* d, int w);
    // Source pixels modulated, then over the destination at their modulated alpha.
    void (*modulatedOver)(const std::uint32_t* s, std::uint32_t* d, int w, Modulation m);
    // Source colours modulated and copied as opaque pixels (their alpha ignored).
    void (*tintedCopy)(const std::uint32_t* s, std::uint32_t* d, int w, Modulation m);
};

const Kernels& reference();
const Kernels& sse2();
// Null where the processor (or the compiler) lacks it.
const Kernels* avx2();
// The fastest kernels this processor runs; chosen once.
const Kernels& best();

}  // namespace engine::pixelrows
