// The SSE2 kernel: 8 lanes, the instruction set every x86-64 processor has, so the default
// build uses it without any run-time check.
#include "shortpath/fast_route_kernels.h"

#if defined(__x86_64__)

#include "shortpath/fast_route_lanes.h"

#include <emmintrin.h>

namespace fast_route_kernels {

namespace {

// Seventy nodes take nine vectors here; the ninth stands for nodes 65 to 72, so it is the one
// loaded short.
struct Sse2Lanes {
    using Vec = __m128i;
    static constexpr int Width = 8;

    static Vec Load(const std::int16_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
    // Columns 63..70, moved down by two lanes.
    static Vec LoadColumns65To70(const std::int16_t* row) {
        // The byte shift drops columns 63 and 64 and brings zeros into lanes 6 and 7, which belong
        // to no node.
        return _mm_srli_si128(Load(row + 63), 4);
    }
    static void Store(std::int16_t* p, Vec v) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
    }
    static Vec Fill(int value) { return _mm_set1_epi16(static_cast<short>(value)); }
    static Vec Iota() { return _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7); }
    static Vec Add(Vec a, Vec b) { return _mm_add_epi16(a, b); }
    static Vec Sub(Vec a, Vec b) { return _mm_sub_epi16(a, b); }
    static Vec AddSaturatedUnsigned(Vec a, Vec b) { return _mm_adds_epu16(a, b); }
    static Vec Greater(Vec a, Vec b) { return _mm_cmpgt_epi16(a, b); }
    // a - max(a - b, 0): SSE2 has no unsigned 16-bit minimum.
    static Vec MinUnsigned(Vec a, Vec b) { return _mm_sub_epi16(a, _mm_subs_epu16(a, b)); }
    static Vec Select(Vec mask, Vec a, Vec b) {
        // Merges by bits, so a mask lane must be all ones or all zeros, as Equal and Greater make
        // them.
        return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
    }
    static Vec Or(Vec a, Vec b) { return _mm_or_si128(a, b); }
    static Vec And(Vec a, Vec b) { return _mm_and_si128(a, b); }
    static Vec AndNot(Vec mask, Vec b) { return _mm_andnot_si128(mask, b); }
    static Vec LowestUnsigned(Vec v, unsigned& lowest) {
        // Each step folds the vector onto itself: halves, then pairs, then neighbours, until lane
        // 0 holds the minimum. Lanes 9 4 7 8 6 5 3 2 start as 6 4 3 2 after the first step, 3 2 3
        // 2 after the second and 2 2 after the third. Only lane 0 is read, so the upper lanes need
        // no last step.
        v = MinUnsigned(v, _mm_shuffle_epi32(v, 0x4E));
        v = MinUnsigned(v, _mm_shuffle_epi32(v, 0xB1));
        v = MinUnsigned(v, _mm_shufflelo_epi16(v, 0xB1));
        lowest = static_cast<unsigned>(_mm_cvtsi128_si32(v)) & 0xFFFFu;
        return Fill(static_cast<int>(lowest));
    }
    static Vec Equal(Vec a, Vec b) { return _mm_cmpeq_epi16(a, b); }
    static unsigned EqualBits(Vec a, Vec b) {
        // Eight lanes fill bits 0 to 15 only, so the top bit that Search adds never meets a lane's
        // own.
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(a, b)));
    }
    // The odd bits are the lanes' sign bits.
    static bool AnyNegative(Vec v) { return (_mm_movemask_epi8(v) & 0xAAAA) != 0; }
};

} // namespace

bool BlockNonNegativeSse2(const std::int16_t* cells, int n) {
    return BlockNonNegativeVectors<Sse2Lanes>(cells, n);
}

int SearchSse2(const std::int16_t* cells, int start, int target, int n, std::int16_t* predecessor) {
    return SearchVectors<Sse2Lanes>(cells, start, target, n, predecessor);
}

} // namespace fast_route_kernels

#endif
