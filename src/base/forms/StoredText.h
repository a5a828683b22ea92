#pragma once
// A label that shows a text a clerk typed into a record -- a customer's or the company's address,
// a name, a phone entry, a project's name, a list of chosen names -- keeps its window's size
// whatever that text holds: addresses are stored with their line breaks and may be as long as the
// column takes. The label shows the text's first lines in a set number of lines, wrapped at the
// width the window's layout gives it; the last line reads on through the lines that did not get
// one of their own and ends in "…" when more follows, and the whole text is its tooltip. The
// label's height is fixed at those lines and its width is the layout's, never the text's.
#include <QString>

class QFont;
class QLabel;

namespace qv {

// Makes `label` such a label of `lines` lines (at least 1): plain text (a stored "<b>" shows as
// typed), its height fixed at those lines in its font (unless it is placed by hand, outside any
// layout), its width the layout's: the label takes the room its row or column leaves, and the
// minimum width the design gives it. A window calls it as it sets up, so that what it shows later
// never changes the window's size.
void CapLabel(QLabel *label, int lines);

// Shows `text` in `label` as above (a label not yet capped is capped at one line). Call it each
// time the text changes; the label lays the lines out again whenever it is resized or its font
// changes.
void ShowStoredText(QLabel *label, const QString &text);

// The whole text last given to ShowStoredText, which a window reads back instead of the label's
// shortened text (for a label never given one, its own text).
QString StoredText(const QLabel *label);

// What such a label shows: the text's lines (a "\r\n" or "\r" is a line break) wrapped at `width`
// pixels in `font`, the first `lines` of them; the last one takes what remains, the lines after
// it read on as one, and ends in "…" where more follows than fits. A width of 0 or less wraps
// nothing and cuts nothing short.
QString CappedLines(const QString &text, const QFont &font, int width, int lines);

}  // namespace qv
