#include "layout/linetable.h"

#include "layout/document.h"
#include "layout/view.h"
#include "platform/bytestream.h"

#include <climits>

std::vector<std::int32_t> fpLine(1);
int nTotalLine;

// A break: the next screen line begins at fpBreak. Past INT_MAX entries the table is full; the
// offsets of a stream never exceed INT32_MAX, so this is only reached by a file of single-byte
// lines near 2 GiB.
static void RecordBreak(std::int32_t fpBreak) {
    if (nTotalLine == INT_MAX)
        return;
    if (nTotalLine == static_cast<int>(fpLine.size()))
        fpLine.push_back(fpBreak);
    else
        fpLine[nTotalLine] = fpBreak;
    nTotalLine++;
}

void SetLineTable() {
    int nchar = 0;
    BYTESTREAM fp = OpenByteStream(FileName);
    fpLine[0] = 0;
    nTotalLine = 1;
    for (;;) {
        int b = ReadByte(fp);
        if (b == -1)
            break;
        if (b >= 0xA1) {
            if (ReadByte(fp) == -1)
                break;
        } else if (b == 0x0D) {
            if (ReadByte(fp) == -1)
                break;
            RecordBreak(StreamOffset(fp));
            nchar = 0;
            continue;
        }
        if (nCharPerLine - 1 > nchar)
            nchar++;
        else {
            RecordBreak(StreamOffset(fp));
            nchar = 0;
        }
    }
    CloseByteStream(fp);
}
