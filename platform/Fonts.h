#pragma once

namespace platform {

// The windows name the fonts of the system they were designed on; map them to the
// metric-compatible Liberation fonts (fontconfig alone would pick DejaVu for some).
void installFontSubstitutes();

} // namespace platform
