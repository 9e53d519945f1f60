// Word-pick mode of the download centre: the words of one page line (or of
// the row text box open on it) are marked one at a time, and the marked
// word is looked up in the pop-up dictionary through the screen's text-view
// hooks.
#pragma once

#include <cstdint>

namespace vane {

struct AppContext;
struct DownloadWork;
struct PageItem;
struct PageView;

// Turns word-pick mode on (the words of the cursor line, of the row text
// box when it is open) or off. The page and clip transfers are cancelled
// on the way in. A HandlerResult (2).
int ToggleWordPick(AppContext& ctx, DownloadWork& work);

bool WordPickOn(const PageView& view);

// A key in word-pick mode: keys of the open row text box go to its words;
// up and down move the word line to the previous or next line with text,
// bringing it into view. A HandlerResult.
int WordPickKey(AppContext& ctx, PageView& view, int key);

// A tap on page line `line` in word-pick mode: a second tap on the marked
// word looks it up, a tap elsewhere on the word line marks the word under
// it, a tap on another line with text makes it the word line with that
// word marked. A HandlerResult.
int WordPickTapOnLine(AppContext& ctx, PageView& view, int x, std::uint32_t line, bool largeFont);

// Marks the selected word of the word line, drawn at (textX, y); the words
// are split the first time the line is drawn.
void DrawPickedWord(AppContext& ctx, PageView& view, const PageItem& item, std::uint32_t line, int textX,
                    int y);

// Where the text of a page line starts.
int PageLineTextX(const PageItem& item);

// True when the page line holds characters.
bool PageLineHasText(const PageView& view, std::uint32_t line);

}  // namespace vane
