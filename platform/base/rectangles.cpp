/*
 * Puts the Windows rectangle calls on top of the value arithmetic in rect_math.h and adds the null
 * checks: with a null pointer, nothing is read or written.
 */
#include "base/rect_math.h"
#include "base/wingeometry.h"

using platform::IsEmpty;

void SetRect(LPRECT lprc, int left, int top, int right, int bottom) {
    if (lprc != nullptr)
        *lprc = RECT{left, top, right, bottom};
}

void SetRectEmpty(LPRECT lprc) {
    if (lprc != nullptr)
        *lprc = RECT{};
}

void CopyRect(LPRECT lprcDst, LPCRECT lprcSrc) {
    if (lprcDst != nullptr && lprcSrc != nullptr)
        *lprcDst = *lprcSrc;
}

BOOL IsRectEmpty(LPCRECT lprc) {
    // Null counts as empty here, while EqualRect and PtInRect answer FALSE for it.
    return lprc == nullptr || IsEmpty(*lprc);
}

BOOL EqualRect(LPCRECT lprc1, LPCRECT lprc2) {
    // Edges are compared, so two empty rectangles can be unequal.
    return lprc1 != nullptr && lprc2 != nullptr && *lprc1 == *lprc2;
}

BOOL PtInRect(LPCRECT lprc, POINT pt) {
    return lprc != nullptr && platform::Contains(*lprc, pt);
}

void OffsetRect(LPRECT lprc, int dx, int dy) {
    if (lprc != nullptr)
        *lprc = platform::Offset(*lprc, dx, dy);
}

void InflateRect(LPRECT lprc, int dx, int dy) {
    // Negative amounts shrink, possibly past empty: width 10 with dx -6 becomes -2.
    if (lprc != nullptr)
        *lprc = RECT{lprc->left - dx, lprc->top - dy, lprc->right + dx, lprc->bottom + dy};
}

// The result is complete before it is stored, so lprcDst may be one of the sources.
BOOL IntersectRect(LPRECT lprcDst, LPCRECT lprcSrc1, LPCRECT lprcSrc2) {
    if (lprcDst == nullptr || lprcSrc1 == nullptr || lprcSrc2 == nullptr)
        return FALSE;
    *lprcDst = platform::Intersection(*lprcSrc1, *lprcSrc2);
    return !IsEmpty(*lprcDst);
}

BOOL UnionRect(LPRECT lprcDst, LPCRECT lprcSrc1, LPCRECT lprcSrc2) {
    if (lprcDst == nullptr || lprcSrc1 == nullptr || lprcSrc2 == nullptr)
        return FALSE;
    *lprcDst = platform::Bounds(*lprcSrc1, *lprcSrc2);
    return !IsEmpty(*lprcDst);
}
