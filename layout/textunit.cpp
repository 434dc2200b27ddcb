/*
 * Decodes one unit with one or two byte reads, keeping its place between calls only in the
 * stream's offset.
 */
#include "layout/textunit.h"

UNITKIND ReadTextUnit(BYTESTREAM fp, TEXTUNIT* lpUnit) {
    lpUnit->fpStart = StreamOffset(fp);
    lpUnit->bDouble = false;
    // Set before reading, so both early returns leave the record marked as the end.
    lpUnit->nKind = UNIT_END;
    const int b = ReadByte(fp);
    if (b == -1)
        return UNIT_END;
    lpUnit->ch1 = static_cast<unsigned char>(b);
    if (b >= 0xA1 || b == 0x0D) {
        const int b2 = ReadByte(fp);
        if (b2 == -1)
            return UNIT_END; // cut off by the end: it counts for nothing
        lpUnit->ch2 = static_cast<unsigned char>(b2);
        // B0 A1 gives true; 0D 0A gives false, though ch2 is filled.
        lpUnit->bDouble = b != 0x0D;
    }
    lpUnit->nKind = b == 0x0D ? UNIT_LINEEND : UNIT_CHAR;
    return lpUnit->nKind;
}
