// How long Copy takes to put a 16 MiB selection of the 100 MiB book on the clipboard (the
// headless backend's, which keeps the text as the display's would), from the file to UTF-8.
#include "bench/bench_text.h"
#include "bench/bench_timing.h"
#include "document/copytext.h"
#include "layout/document.h"
#include "layout/mark.h"
#include "platform/headless/headless_backend.h"
#include "platform/layer/layer_start.h"
#include "platform/win.h"

#include <cstdio>
#include <cstring>
#include <string>

int main() {
    constexpr int kRuns = 7;
    const std::string book = "/tmp/vantrel-bench-100MiB.gb";
    bench::WriteBenchText(book, 100LL << 20);
    auto backend = std::make_unique<platform::HeadlessBackend>();
    platform::HeadlessBackend& headless = *backend;
    platform::StartLayer(std::move(backend));
    std::strcpy(FileName, book.c_str());
    FileOpen = 1;
    SetBookFile(OpenBookFile(FileName));
    // From the start of the book, where a character begins.
    fpMarkFrom = 0;
    fpMarkTo = 16 << 20;
    const double copy = bench::MedianMilliseconds(kRuns, [] { CopyMarkedText(HWND{}); });
    std::printf("copy_ms: %.1f (16 MiB selected, %zu bytes of UTF-8 on the clipboard)\n", copy,
                headless.clipboardText().size());
    platform::StopLayer();
    return 0;
}
