// The words a screen reader takes from the headings of the results, as the window shows them:
// the layout table's captions are their one source, so that what is shown and what is said
// cannot part.
#pragma once

#include <string>
#include <string_view>

namespace shotcalc::layout {

// What a screen reader names a result label by: its heading's caption without the bullet
// before it and the colon after it ("パワー[％]", "ラジアン"), and the words it adds for this
// label ("風の影響の向き"). Empty for a control that is not a result label.
std::string SpokenHeading(std::string_view result);

// The heading as the summary of the results says it, without its bracketed unit too
// ("パワー", "風の影響"), which a reader would name one bracket at a time.
std::string SummaryHeading(std::string_view result);

// The caption of the label after a result that gives its unit ("％", "Yard"), or empty.
std::string UnitCaption(std::string_view result);

// The caption of a control of the layout table ("計算結果" for Frame4), or empty.
std::string CaptionOf(std::string_view control);

}  // namespace shotcalc::layout
