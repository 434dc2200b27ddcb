// Makes the texts in samples/, where the viewer starts, so that the first Open lists something
// to read. Both are GB2312 with CR LF line ends.
//
//   make_samples OUTPUT_DIRECTORY
//
// chart.gb: every cell of the rows the glyph store holds (0xA1 to 0xA7 and 0xB0 to 0xF7, cells
// 0xA1 to 0xFE), 32 cells a line. A line begins with the code of its first column in ASCII hex
// and a space; its columns are the codes ...0 to ...F twice over, so a character's column gives
// the last hex digit of its code, as the ruler lines show. Column ...A0 has no character and
// holds an ASCII space. A line so takes 37 cells, which fits a window of 600 pixels.
// Unassigned cells stay in; the viewer shows them blank.
//
// welcome.gb: a few paragraphs about Vantrel, written here in UTF-8 and turned into GB2312 by
// iconv(3). A character that does not convert stops the tool.
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kCellsPerLine = 32;
constexpr int kFirstCell = 0xA1, kLastCell = 0xFE;

// GB2312 bytes of UTF-8 text; nothing, after a message, when a character has no GB2312 code.
std::optional<std::string> toGb2312(std::string_view utf8) {
    const iconv_t converter = iconv_open("GB2312", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        std::perror("make_samples: iconv_open GB2312");
        return std::nullopt;
    }
    std::string input(utf8), output(utf8.size() * 2 + 16, '\0');
    char* in = input.data();
    char* out = output.data();
    std::size_t inLeft = input.size(), outLeft = output.size();
    const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    const int error = errno;
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1)) {
        const std::size_t at = static_cast<std::size_t>(in - input.data());
        std::fprintf(stderr, "make_samples: cannot convert to GB2312 (%s) at byte %zu: \"%.12s\"\n",
                     std::strerror(error), at, input.c_str() + at);
        return std::nullopt;
    }
    output.resize(output.size() - outLeft);
    return output;
}

// Lines of UTF-8 text as GB2312, each ended with CR LF.
std::optional<std::string> lines(const std::vector<std::string_view>& text) {
    std::string utf8;
    for (const auto line : text)
        (utf8 += line) += kLineEnd;
    return toGb2312(utf8);
}

std::string hex(int value, int digits) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    return buffer;
}

std::string ruler() {
    return "     0123456789ABCDEF0123456789ABCDEF" + std::string(kLineEnd);
}

// The three lines of one GB2312 row, and a blank line after them.
std::string chartRow(int row) {
    std::string text;
    for (int first = 0xA0; first <= kLastCell; first += kCellsPerLine) {
        text += hex(row, 2) + hex(first, 2) + " ";
        for (int cell = first; cell < first + kCellsPerLine && cell <= kLastCell; ++cell) {
            if (cell < kFirstCell) {
                text += ' ';
                continue;
            }
            text += static_cast<char>(row);
            text += static_cast<char>(cell);
        }
        text += kLineEnd;
    }
    return text + std::string(kLineEnd);
}

struct ChartSection {
    std::string_view title; // UTF-8
    int firstRow, lastRow;
};

std::optional<std::string> chart() {
    auto text = lines({
        "ＧＢ２３１２字符表",
        "",
        "每行前面的四位十六进制数是这一行第一格的机内码，后面依次是三十二格，"
        "每格的码比前一格大一。每隔几区有一行列号，标出机内码的最后一位。没有字的格是空白。",
        "",
    });
    const ChartSection sections[] = {
        {"一、符号：A1 区至 A7 区", 0xA1, 0xA7},
        {"二、一级汉字：B0 区至 D7 区，按拼音排列", 0xB0, 0xD7},
        {"三、二级汉字：D8 区至 F7 区，按部首排列", 0xD8, 0xF7},
    };
    for (const auto& section : sections) {
        const auto title = lines({section.title, ""});
        if (!text || !title)
            return std::nullopt;
        *text += *title;
        for (int row = section.firstRow; row <= section.lastRow; ++row) {
            if (row == section.firstRow || row % 8 == 0)
                *text += ruler();
            *text += chartRow(row);
        }
    }
    return text;
}

std::optional<std::string> welcome() {
    return lines({
        "欢迎使用 Vantrel",
        "================",
        "",
        "Vantrel 是一个阅读ＧＢ２３１２中文文本的小程序。它自己带着７４２６个１６×１６点的字形，"
        "每一个字都由它自己一点一点画出来：红字，白纸。所以，即使电脑上没有装任何中文字体，"
        "你也照样能读中文。它只读文件，从不改写。",
        "",
        "打开文件：选“File”菜单里的“Open”，在对话框中输入文件名，或者在列表里选一个文件，"
        "再按“Open”。列表里先是文件，然后是目录，最后是“驱动器”：[-/-] 是根目录，[-～-] "
        "是你的主目录。默认只列出 *.gb 文件；想看别的文件，把类型改成 *.txt 或 *.* 就行了。",
        "",
        "阅读：用右边的滚动条上下翻动。窗口变宽或变窄时，文字会自己重新排行，每行最多６４个字。"
        "英文字母和数字（比如 A、b、7）也各占一个全角的格子，和汉字一样宽，所以“abc”和“ａｂｃ”"
        "看起来是一样的。",
        "",
        "读完了，选“Close”关闭文件。菜单右端的“About”会再显示一次启动时的画面。",
        "",
        "这个目录里还有一个文件 chart.gb，那是一张字符表：从 A1A1 到 F7FE，每区九十四格，"
        "一行三十二格。用它可以查一个字的机内码，也可以看看这套字形的样子。",
        "",
        "一个小故事",
        "----------",
        "",
        "老陈的父亲留下了一箱旧软盘，里面是他三十年前写的日记，全是ＧＢ码。"
        "老陈的新电脑打不开，屏幕上只有一串串问号和怪字。女儿说：“试试这个。”"
        "她打开 Vantrel，选了第一个文件。红色的字一行一行地出现在白色的窗口里："
        "“一九九三年春。今天下雨……”老陈看了很久，没有说话。",
        "",
        "祝你读得愉快！",
    });
}

bool writeFile(const std::string& path, const std::optional<std::string>& text) {
    if (!text)
        return false;
    std::ofstream out(path, std::ios::binary);
    out.write(text->data(), static_cast<std::streamsize>(text->size()));
    if (!out)
        std::fprintf(stderr, "make_samples: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_samples OUTPUT_DIRECTORY\n");
        return 2;
    }
    const std::string output = argv[1];
    const bool written =
        writeFile(output + "/chart.gb", chart()) && writeFile(output + "/welcome.gb", welcome());
    return written ? 0 : 1;
}
