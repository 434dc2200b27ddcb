// How long Copy takes to put 16 and 64 MiB selections of the 100 MiB book on the clipboard (the
// headless backend's, which keeps the text as the display's would), from the file to UTF-8, in
// every reading's form of the book; each beside the system's iconv(3) converting the same bytes
// from memory into one large buffer in the same run, and beside the copy of the same size in the
// design's reading. Each time is the best of a few runs.
#include "bench/bench_text.h"
#include "bench/bench_timing.h"
#include "document/copytext.h"
#include "layout/document.h"
#include "layout/openbook.h"
#include "platform/headless/headless_backend.h"
#include "platform/layer/layer_start.h"
#include "platform/win.h"
#include "text/textreading.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iconv.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 5;

struct Form {
    const char* name;
    std::string path;
    TEXTREADING reading;
    const char* iconvName;
};

std::vector<char> BytesOf(const std::string& path, std::int64_t from, std::int64_t count) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(from);
    std::vector<char> bytes(static_cast<std::size_t>(count));
    in.read(bytes.data(), count);
    if (in.gcount() != count)
        throw std::runtime_error("cannot read " + path);
    return bytes;
}

// iconv(3) over the bytes into a buffer that holds any result, as `iconv -c` does: a sequence
// it cannot convert is stepped over, a character cut off by the end left out. Its size.
std::size_t IconvConvert(const char* from, std::vector<char>& in, std::vector<char>& out) {
    const iconv_t converter = iconv_open("UTF-8", from);
    if (converter == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("iconv_open ") + from);
    char* next = in.data();
    std::size_t left = in.size();
    char* put = out.data();
    std::size_t room = out.size();
    while (left > 0 && iconv(converter, &next, &left, &put, &room) == static_cast<std::size_t>(-1))
        if (errno == EILSEQ) {
            ++next;
            --left;
        } else {
            break;
        }
    iconv_close(converter);
    return out.size() - room;
}

} // namespace

// With names of forms (gb2312, utf16le, ...) given, only those are timed; the design's reading
// first, which every ratio to it needs.
int main(int argc, char** argv) {
    const std::string book = "/tmp/vantrel-bench-100MiB.gb";
    bench::WriteBenchText(book, 100LL << 20);
    std::vector<Form> forms = {
        {"gb2312", book, READ_GB2312, "GB2312"},
        {"gb2312_lf", "/tmp/vantrel-bench-100MiB-lf.gb", READ_GB2312_LF, "GB2312"},
        {"utf8", "/tmp/vantrel-bench-100MiB-utf8.txt", READ_UTF8, "UTF-8"}};
    bench::WriteConvertedBook(book, forms[1].path, bench::BookForm::Gb2312Lf);
    bench::WriteConvertedBook(book, forms[2].path, bench::BookForm::Utf8Lf);
    const char* const otherIconvNames[] = {"GB18030", "BIG5", "UTF-16LE"};
    for (int i = 0; i < 3; ++i) {
        const bench::OtherForm& other = bench::kOtherForms[i];
        forms.push_back(
            {other.name, bench::WriteOtherForm(book, other), other.reading, otherIconvNames[i]});
    }
    const std::string utf16be = "/tmp/vantrel-bench-100MiB-utf16be.txt";
    bench::WriteConvertedBook(book, utf16be, bench::BookForm::Utf16Be);
    forms.push_back({"utf16be", utf16be, READ_UTF16BE_MARKED, "UTF-16BE"});

    auto backend = std::make_unique<platform::HeadlessBackend>();
    platform::HeadlessBackend& headless = *backend;
    platform::StartLayer(std::move(backend));
    double designMs[2] = {};
    for (const Form& form : forms) {
        if (argc > 1 && form.reading != READ_GB2312 &&
            std::find_if(argv + 1, argv + argc, [&](const char* name) {
                return std::strcmp(name, form.name) == 0;
            }) == argv + argc)
            continue;
        std::strcpy(FileName, form.path.c_str());
        FileOpen = 1;
        SetBookReading(form.reading);
        SetBookFile(OpenBookFile(FileName));
        for (int size = 0; size < 2; ++size) {
            const std::int32_t cbSelected = (size == 0 ? 16 : 64) << 20;
            // From the start of the text, where a character begins.
            SetMark(TextStart(form.reading), TextStart(form.reading) + cbSelected);
            const double copyMs = bench::BestMilliseconds(kRuns, [] { CopyMarkedText(HWND{}); });
            const std::size_t cbCopied = headless.clipboardText().size();
            headless.setClipboardText("");
            std::vector<char> in = BytesOf(form.path, fpMarkFrom, cbSelected);
            std::vector<char> out(in.size() * 3 + 16);
            std::size_t cbConverted = 0;
            const double iconvMs = bench::BestMilliseconds(
                kRuns, [&] { cbConverted = IconvConvert(form.iconvName, in, out); });
            if (form.reading == READ_GB2312)
                designMs[size] = copyMs;
            std::printf("copy_ms_%s_%dMiB: %.1f (%zu bytes of UTF-8 on the clipboard); "
                        "iconv_ms: %.1f (%zu bytes from %s); ratio %.2f; to the design's "
                        "reading %.2f\n",
                        form.name, cbSelected >> 20, copyMs, cbCopied, iconvMs, cbConverted,
                        form.iconvName, copyMs / iconvMs, copyMs / designMs[size]);
            std::fflush(stdout);
        }
    }
    SetBookFile(nullptr);
    FileOpen = 0;
    platform::StopLayer();
    return 0;
}
