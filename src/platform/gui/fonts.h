#pragma once

namespace platform {

// Maps the font names the windows ask for ("ＭＳ ゴシック", "ＭＳ Ｐゴシック", "FixedSys" and
// their ASCII spellings) to installed fonts: a fixed-pitch Japanese font, a proportional Japanese
// font and a fixed-pitch Latin font. Call once after the application object exists.
void InstallFontSubstitutions();

}  // namespace platform
