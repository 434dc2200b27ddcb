// What the second glyph store costs: the bytes it adds to the program (its presence table and
// its glyphs) and the time of one look-up, over every character of the plane and over the
// hanzi it holds, which a traditional text is made of.
#include "bench/bench_timing.h"
#include "glyphs/glyphstore.h"
#include "glyphs/secondstore.h"
#include "platform/resources/resources.h"

#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 21;

// The look-ups of `characters`, in nanoseconds each; `sum` keeps them from being left out.
double NanosecondsEach(const std::vector<char32_t>& characters, unsigned* sum) {
    const double ms = bench::MedianMilliseconds(kRuns, [&] {
        for (char32_t ch : characters)
            *sum += FindCharGlyph(ch)[7];
    });
    return ms * 1e6 / static_cast<double>(characters.size());
}

} // namespace

int main() {
    LoadGlyphStore(kProgramInstance);
    if (lpSecondStore == nullptr) {
        std::fprintf(stderr, "second_store_bench: the second store is not in the program\n");
        return 1;
    }
    const long bytes = SizeofResource(kProgramInstance,
                                      FindResource(kProgramInstance, "planeglyphs", "CHINESEFONT"));
    std::vector<char32_t> plane, held;
    for (char32_t ch = 0; ch < 0x10000; ++ch) {
        plane.push_back(ch);
        if (ch >= 0x4E00 && ch <= 0x9FFF && FindCharGlyph(ch) != StandInGlyph)
            held.push_back(ch);
    }
    const long glyphs = (bytes - cbPresence) / cbGlyph;
    std::printf("second_store_bytes: %ld (presence table %d, %ld glyphs of %d)\n", bytes,
                cbPresence, glyphs, cbGlyph);
    std::printf("second_store_bytes_per_glyph: %.2f\n", static_cast<double>(bytes) / glyphs);
    unsigned sum = 0;
    std::printf("lookup_ns_plane: %.2f (all 65536 characters, in order)\n",
                NanosecondsEach(plane, &sum));
    std::printf("lookup_ns_hanzi: %.2f (the %zu hanzi of the store, in order)\n",
                NanosecondsEach(held, &sum), held.size());
    return sum == 0 ? 1 : 0;
}
