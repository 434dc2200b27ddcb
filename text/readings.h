// The readings of a file's bytes (text/textreading.h tells how each is chosen).
//
// - GB2312 with CR pairs, the design's own: a byte of 0xA1 or more takes the byte after it into
//   one character, a CR takes it into a line end; every other byte is a character.
// - GB2312 with LF line ends: the same, and an LF where a character would begin is a line end
//   of its own; a CR takes an LF after it, and is a line end by itself before anything else.
// - UTF-8: each valid UTF-8 character is one character.
// - GBK / GB18030: a lead byte 0x81 to 0xFE takes a byte 0x40 to 0xFE but 0x7F, or, with a digit
//   after it, the four bytes lead, digit, 0x81 to 0xFE, digit.
// - Big5: a lead byte 0x81 to 0xFE takes a byte 0x40 to 0x7E or 0xA1 to 0xFE.
// - UTF-16, little or big end first: each code unit a character, a surrogate pair one.
// In all but GB2312 with CR pairs, a byte (or code unit) that begins no character is a unit of
// its own, shown by the stand-in, and CR LF, LF and a lone CR each end a line. A marked reading
// is the same reading of a file that begins with its byte order mark, no part of the text.
#pragma once

// In this order: those from READ_GBK on are read by text/wideunit.h, those from READ_UTF16LE on
// in code units of two bytes.
enum TEXTREADING {
    READ_GB2312,
    READ_GB2312_LF,
    READ_UTF8,
    READ_UTF8_MARKED,
    READ_GBK,
    READ_GBK_MARKED,
    READ_BIG5,
    READ_UTF16LE,
    READ_UTF16LE_MARKED,
    READ_UTF16BE,
    READ_UTF16BE_MARKED,
};
