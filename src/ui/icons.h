#pragma once

// The windows take their pictures from the one home of the artwork.
#include "graphics/icons.h"

namespace kolvar::ui {
using graphics::ApplicationIcon;
using graphics::FlagIcon;
using graphics::HintPixmap;
using graphics::OptionIcon;
using graphics::PageIcon;
using graphics::SectionNoPixmap;
using graphics::SectionOkPixmap;
using graphics::TipOfTheDayPixmap;
using graphics::ToolIcon;
} // namespace kolvar::ui
