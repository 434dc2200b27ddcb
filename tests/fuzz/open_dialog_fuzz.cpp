// The Open dialog on any text of up to 80 bytes, in the whole program on the headless backend:
// past the startup box, File Open, the text into the edit, Enter. Against a small tree made once
// (files, a folder, a FIFO, links, a Chinese name, a name that is no UTF-8, names with
// backslashes and stars), the dialog must open a regular readable file of the tree and end, or
// stay and beep once and change nothing, or stay and list a folder of the tree (or the root
// drive) with its pattern in the edit. An entry picked from the list instead is that very file,
// opened without a beep, or that folder or drive, listed without one.
//
// The fuzzer keeps to the tree: HOME is the tree itself, every input starts in the same folder
// of it, and a text that would lead out of it (an absolute name, or more ".." than there are
// folders above) is not entered but cancelled; only the root drive may be listed, as its entry
// in the list does. Each input runs the program afresh, and puts the pattern, which outlives
// the dialog, back to "*.gb" before it ends.
//
// Input: the first byte chooses how the text reaches the edit (modulo 3: 0 typed key by key; 1 put
// there whole by the program, which the dialog reads by the same rules as typing; 2 not at all:
// the byte after it picks an entry of the list, chosen by a double click or, when the first byte
// divided by 3 is odd, by a click and Enter), the rest is the text.
#include "glyphs/glyphstore.h"
#include "layout/document.h"
#include "layout/linetable.h"
#include "layout/view.h"
#include "platform/backend/virtualkeys.h"
#include "platform/controls/listbox_state.h"
#include "platform/core/pointer_param.h"
#include "platform/headless/headless_backend.h"
#include "platform/inspection/inspection.h"
#include "platform/inspection/script_actions.h"
#include "platform/layer/layer_start.h"
#include "platform/resources/resources.h"
#include "platform/win.h"
#include "shell/resource.h"
#include "shell/winmain.h"
#include "tests/support/program_state.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int cchEditLimit = 80; // what the dialog reads of the edit
constexpr std::size_t kMostText = 80;

enum class Entry { Typed, Whole, Listed };

[[noreturn]] void Fail(const std::string& why, const std::string& text) {
    std::fprintf(stderr, "open dialog fuzz: %s (the text was \"", why.c_str());
    for (const char c : text)
        std::fprintf(stderr, c >= 0x20 && c < 0x7F ? "%c" : "\\x%02X",
                     static_cast<unsigned char>(c));
    std::fprintf(stderr, "\")\n");
    std::abort();
}

// The tree, its root also HOME; every input starts in root/books, one folder down.
struct Tree {
    std::string root, start;
};

void WriteFile(const fs::path& path) {
    std::ofstream(path, std::ios::binary)
        << "\xC4\xE3\xBA\xC3 " << path.filename().string() << "\r\n";
}

Tree MakeTree() {
    char made[] = "/tmp/vantrel-open-fuzz-XXXXXX";
    if (::mkdtemp(made) == nullptr)
        Fail("cannot make the tree", "");
    const fs::path root = fs::canonical(made);
    const fs::path books = root / "books";
    fs::create_directories(books / "sub" / "inner");
    fs::create_directories(books / "x.gb");
    fs::create_directories(books / "a\\b");
    fs::create_directories(books / "~");
    WriteFile(root / "top.gb");
    for (const char* name : {"novel.gb", "NOTE.GB", "story.txt", "README",
                             "\xE7\xBA\xA2\xE6\xA5\xBC\xE6\xA2\xA6.gb", "\xBA\xEC\xC2\xA5.gb",
                             "sub/deep.gb", "back\\slash.gb", "star*q?.gb", "a\\b/in.gb", "~/t.gb"})
        WriteFile(books / name);
    ::mkfifo((books / "pipe.gb").c_str(), 0644);
    // Each link leads to a name as deep in the tree as itself, so that ".." taken through one
    // climbs no higher than the text says.
    fs::create_symlink("novel.gb", books / "link.gb");
    fs::create_symlink("missing.gb", books / "gone.gb");
    fs::create_directory_symlink("sub", books / "shelf");
    ::setenv("HOME", root.c_str(), 1);
    return Tree{root.string(), books.string()};
}

const Tree& TheTree() {
    static const Tree tree = MakeTree();
    // Registered once the tree is made, so that it runs before the tree's own destructor.
    static const bool removedAtExit = std::atexit([] { fs::remove_all(TheTree().root); }) == 0;
    static_cast<void>(removedAtExit);
    return tree;
}

bool Inside(const std::string& path, const std::string& folder) {
    return path == folder || path.starts_with(folder + "/");
}

// Whether the dialog, taking `text` as a name, a folder or a pattern, could only reach into the
// tree (or list the root drive): every "\" or "/" a separator, "~" at the start the tree's root.
bool StaysInTree(std::string text) {
    for (char& c : text)
        if (c == '\\')
            c = '/';
    if (text.starts_with('/')) { // the root drive, listed alone or with a pattern
        const std::size_t first = text.find_first_not_of('/');
        const std::string rest = first == std::string::npos ? "" : text.substr(first);
        return rest.find('/') == std::string::npos &&
               (rest.empty() || rest.find_first_of("*?") != std::string::npos);
    }
    int depth = 1; // books, below the root
    std::size_t at = 0;
    if (text == "~" || text.starts_with("~/")) {
        depth = 0;
        at = 1;
    }
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('/', at), text.size());
        const std::string part = text.substr(at, end - at);
        if (part == ".." && --depth < 0)
            return false;
        if (part != ".." && part != "." && !part.empty())
            ++depth;
        at = end + 1;
    }
    return true;
}

std::string DialogText(HWND dialog, int id) {
    char text[PATH_MAX * 2] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

std::vector<std::string> Listed(HWND dialog) {
    std::vector<std::string> items;
    const LRESULT count = SendDlgItemMessage(dialog, IDD_FLIST, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length =
            SendDlgItemMessage(dialog, IDD_FLIST, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        std::vector<char> text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
        const platform::PointerParam into(text.data());
        SendDlgItemMessage(dialog, IDD_FLIST, LB_GETTEXT, static_cast<WPARAM>(i), into.value());
        items.emplace_back(text.data());
    }
    return items;
}

// What a refused text must leave as it was.
struct DialogState {
    std::vector<std::string> list;
    std::string edit, display, directory;
    friend bool operator==(const DialogState&, const DialogState&) = default;
};

DialogState StateOf(HWND dialog) {
    return {Listed(dialog), DialogText(dialog, IDD_FNAME), DialogText(dialog, IDD_FPATH),
            fs::current_path().string()};
}

// One run of the program: the steps a user takes, each when the program next waits.
class Run {
  public:
    Run(Entry entry, bool byEnter, std::string text)
        : entry_(entry), byEnter_(byEnter), text_(std::move(text)) {}

    // False when the text was not entered because it would lead out of the tree.
    bool play() {
        auto backend = std::make_unique<platform::HeadlessBackend>();
        backend_ = backend.get();
        platform::StartLayer(std::move(backend));
        step([this] { backend_->key(VK_RETURN); }); // Continue on the startup box
        step([this] {
            backend_->key(VK_MENU);
            backend_->key(VK_DOWN);
            backend_->key(VK_RETURN);
        });
        step([this] { enterText(); });
        step([this] { pressEnter(); });
        step([this] { checkOutcome(); });
        step([this] { restorePattern(); });
        step([this] {
            checkPatternRestored();
            platform::RequestClose(*backend_, mainWindow());
        });
        char cmdline[] = "";
        WINMAIN(kProgramInstance, HINSTANCE{}, cmdline, SW_SHOWNORMAL);
        if (backend_->stepsLeft() != 0)
            Fail("the program ended before the user did", text_);
        if (backend_->closeRequests() != 0)
            Fail("the program did not end when its window was closed", text_);
        platform::StopLayer();
        return entered_;
    }

  private:
    void step(std::function<void()> action) {
        backend_->addStep([action](platform::HeadlessBackend&) { action(); });
    }
    HWND mainWindow() const { return platform::WindowOfNative(backend_->mainWindow()); }
    HWND active() const { return platform::WindowOfNative(backend_->keyboardWindow()); }
    bool dialogOpen() const { return GetDlgItem(active(), IDD_FLIST) != HWND{}; }

    void enterText() {
        if (!dialogOpen())
            Fail("File Open showed no dialog", text_);
        if (entry_ == Entry::Listed) {
            pickListed();
            return;
        }
        if (entry_ == Entry::Whole) {
            SetDlgItemText(active(), IDD_FNAME, text_.c_str());
            return;
        }
        backend_->key(VK_END);
        backend_->key(VK_HOME, platform::ModShift);
        backend_->key(VK_DELETE);
        backend_->text(text_);
    }

    // One click on the entry the text's first byte picks, scrolled into view first.
    void pickListed() {
        const HWND list = GetDlgItem(active(), IDD_FLIST);
        const auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
        if (count <= 0)
            Fail("the list is empty", text_);
        const int index = (text_.empty() ? 0 : static_cast<unsigned char>(text_[0])) % count;
        picked_ = Listed(active())[static_cast<std::size_t>(index)];
        SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
        const auto top = static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0));
        pickedAt_ = {8,
                     1 + (index - top) * platform::kListItemHeight + platform::kListItemHeight / 2};
        platform::ClickClient(*backend_, list, pickedAt_);
    }

    // The second click of a double click on the entry picked.
    void doubleClickPicked() {
        const HWND list = GetDlgItem(active(), IDD_FLIST);
        const auto at = platform::ClientToNative(list, pickedAt_);
        if (!at)
            Fail("the list is gone", text_);
        const platform::NativeWindow native = platform::NativeWindowOf(list);
        backend_->mouseDown(native, at->x, at->y, 1, 2);
        backend_->mouseUp(native, at->x, at->y);
    }

    void pressEnter() {
        char read[PATH_MAX];
        GetDlgItemText(active(), IDD_FNAME, read,
                       entry_ == Entry::Listed ? PATH_MAX : cchEditLimit);
        read_ = read;
        if (entry_ == Entry::Listed) {
            // Every entry leads into the tree or is the root drive.
            entered_ = true;
            before_ = StateOf(active());
            beeps_ = platform::BeepCount();
            if (byEnter_)
                backend_->key(VK_RETURN);
            else
                doubleClickPicked();
            return;
        }
        entered_ = StaysInTree(read_);
        if (!entered_) {
            backend_->key(VK_ESCAPE);
            return;
        }
        before_ = StateOf(active());
        beeps_ = platform::BeepCount();
        backend_->key(VK_RETURN);
    }

    void checkOutcome() {
        if (!entered_)
            return;
        const int beeps = platform::BeepCount() - beeps_;
        if (beeps > 1)
            Fail(std::to_string(beeps) + " beeps for one Enter", read_);
        if (entry_ == Entry::Listed && beeps != 0)
            Fail("the entry " + picked_ + " picked from the list beeped", read_);
        // Files are listed as they are, folders and drives between brackets.
        if (entry_ == Entry::Listed && dialogOpen() != picked_.starts_with('['))
            Fail("the entry " + picked_ + (dialogOpen() ? " did not open" : " ended the dialog"),
                 read_);
        if (!dialogOpen()) {
            checkOpened(beeps);
            return;
        }
        if (FileOpen)
            Fail("a file is open and the dialog is still there", read_);
        const DialogState after = StateOf(active());
        if (beeps == 1 && after != before_)
            Fail("a refused text changed the dialog or the current folder", read_);
        if (beeps == 0 && before_.edit.empty() && after != before_)
            Fail("Enter with nothing in the edit changed something", read_);
        if (beeps == 0 && !before_.edit.empty())
            checkListed(after);
    }

    void checkOpened(int beeps) {
        if (beeps != 0)
            Fail("the dialog beeped and ended", read_);
        if (!FileOpen)
            Fail("the dialog ended and no file is open", read_);
        const std::string name = FileName;
        struct stat info;
        if (::stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            ::access(name.c_str(), R_OK) != 0)
            Fail("FileName " + name + " is no regular readable file", read_);
        const std::string folder = fs::path(name).parent_path().string();
        if (!Inside(name, TheTree().root))
            Fail("FileName " + name + " lies outside the tree", read_);
        if (fs::canonical(folder).string() != folder)
            Fail("FileName " + name + " is not a full path", read_);
        if (entry_ == Entry::Listed && name != before_.directory + "/" + read_)
            Fail("the entry " + picked_ + " opened " + name, read_);
    }

    void checkListed(const DialogState& after) {
        const std::string directory = fs::current_path().string();
        if (!Inside(directory, TheTree().root) && directory != "/")
            Fail("the dialog went to " + directory, read_);
        if (after.display != directory)
            Fail("the display shows " + after.display + " in " + directory, read_);
        if (after.edit.size() > 15 || after.edit.find_first_of("/\\") != std::string::npos)
            Fail("after a listing the edit holds " + after.edit + ", not a pattern", read_);
    }

    // The pattern outlives the dialog: "*.gb" again, for the input after this one.
    void restorePattern() {
        if (!dialogOpen())
            return;
        restoreBeeps_ = platform::BeepCount();
        SetDlgItemText(active(), IDD_FNAME, "*.gb");
        backend_->key(VK_RETURN);
        backend_->key(VK_ESCAPE);
    }

    void checkPatternRestored() const {
        if (restoreBeeps_ >= 0 && platform::BeepCount() != restoreBeeps_)
            Fail("\"*.gb\" could not be listed afterwards", read_);
        if (active() != mainWindow())
            Fail("the dialog is still open after Escape", read_);
    }

    Entry entry_;
    bool byEnter_;
    std::string text_, read_;
    std::string picked_; // the list's entry, as shown
    POINT pickedAt_{};
    platform::HeadlessBackend* backend_ = nullptr;
    bool entered_ = false;
    DialogState before_;
    int beeps_ = 0;
    int restoreBeeps_ = -1; // the beeps before "*.gb" was entered again; -1 when it was not
};

// What a fresh start of the program has; the layer's own state goes with StopLayer.
void ResetProgram() {
    testing_support::ResetProgramState();
    fs::current_path(TheTree().start);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > kMostText + 1)
        return -1;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    ResetProgram();
    const Entry entry = data[0] % 3 == 0   ? Entry::Typed
                        : data[0] % 3 == 1 ? Entry::Whole
                                           : Entry::Listed;
    Run run(entry, (data[0] / 3) % 2 == 1, text.substr(0, text.find('\0')));
    return run.play() ? 0 : -1;
}
