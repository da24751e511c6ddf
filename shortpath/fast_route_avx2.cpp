// The AVX2 kernel: 16 lanes. This file alone is compiled with AVX2 enabled, and it runs only
// after the processor has been asked whether it has AVX2 (fast_route.cpp).
#include "shortpath/fast_route_kernels.h"

#if defined(__x86_64__) && defined(__AVX2__)

#include "shortpath/fast_route_lanes.h"

#include <immintrin.h>

namespace fast_route_kernels {

namespace {

// Node counts up to 16 fit one vector, 30 need two, and 65 to 70 need five, the last of them
// loaded short.
struct Avx2Lanes {
    using Vec = __m256i;
    static constexpr int Width = 16;

    static Vec Load(const std::int16_t* p) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }
    // Columns 63..70 as 8 lanes, moved down by two lanes, the upper half 0.
    static Vec LoadColumns65To70(const std::int16_t* row) {
        // Sixteen cells from column 65 would run ten past the row's end, and for row 70 past the
        // matrix itself. Eight cells from 63 end exactly at column 70.
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 63));
        return _mm256_zextsi128_si256(_mm_srli_si128(low, 4));
    }
    static void Store(std::int16_t* p, Vec v) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
    }
    static Vec Fill(int value) { return _mm256_set1_epi16(static_cast<short>(value)); }
    static Vec Iota() {
        return _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    }
    static Vec Add(Vec a, Vec b) { return _mm256_add_epi16(a, b); }
    static Vec Sub(Vec a, Vec b) { return _mm256_sub_epi16(a, b); }
    static Vec AddSaturatedUnsigned(Vec a, Vec b) { return _mm256_adds_epu16(a, b); }
    static Vec Greater(Vec a, Vec b) { return _mm256_cmpgt_epi16(a, b); }
    static Vec MinUnsigned(Vec a, Vec b) { return _mm256_min_epu16(a, b); }
    // The intrinsic takes its second operand where the mask is set, hence b before a. It decides
    // byte by byte, so a mask lane must be all ones or all zeros.
    static Vec Select(Vec mask, Vec a, Vec b) { return _mm256_blendv_epi8(b, a, mask); }
    static Vec Or(Vec a, Vec b) { return _mm256_or_si256(a, b); }
    static Vec And(Vec a, Vec b) { return _mm256_and_si256(a, b); }
    static Vec AndNot(Vec mask, Vec b) { return _mm256_andnot_si256(mask, b); }
    static Vec LowestUnsigned(Vec v, unsigned& lowest) {
        // The minimum instruction covers 8 lanes only, so the two halves are folded together
        // first. It puts the minimum in lane 0 and its position in lane 1, which 0xFFFF cuts off.
        const __m128i halves =
            _mm_min_epu16(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
        const __m128i found = _mm_minpos_epu16(halves);
        lowest = static_cast<unsigned>(_mm_cvtsi128_si32(found)) & 0xFFFFu;
        return _mm256_broadcastw_epi16(found);
    }
    static Vec Equal(Vec a, Vec b) { return _mm256_cmpeq_epi16(a, b); }
    static unsigned EqualBits(Vec a, Vec b) {
        // Lane 3 yields bits 6 and 7, so Search halves a bit's position to get the lane.
        return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi16(a, b)));
    }
    static bool AnyNegative(Vec v) {
        // Tests only each lane's upper byte: a cell of 200 has the top bit of its lower byte set
        // without being negative.
        return (static_cast<unsigned>(_mm256_movemask_epi8(v)) & 0xAAAAAAAAu) != 0;
    }
};

} // namespace

bool BlockNonNegativeAvx2(const std::int16_t* cells, int n) {
    return BlockNonNegativeVectors<Avx2Lanes>(cells, n);
}

int SearchAvx2(const std::int16_t* cells, int start, int target, int n, std::int16_t* predecessor) {
    return SearchVectors<Avx2Lanes>(cells, start, target, n, predecessor);
}

} // namespace fast_route_kernels

#endif
