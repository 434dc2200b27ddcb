// A page shrunk to a thumbnail, as a file manager shows a file's first page.
#pragma once

#include "platform/base/image.h"

namespace render {

// `page` shrunk, its shape kept, until its longer side is `side` pixels; one no larger is
// left as it is, since a thumbnail is never made larger than what it shows. Each pixel is the
// mean of the page's pixels it covers, so that strokes thinner than a pixel still show as
// tints instead of dropping out.
platform::Image FitInSquare(const platform::ImageView& page, int side);

} // namespace render
