#pragma once

class Prompts;
class QPlainTextEdit;
class QString;
struct TextAppearance;

// The text pane's look as the Text menu sets it. Every setting applies to the whole pane and
// stays for each document shown in it until it is changed again.

enum class TextStyle { Regular, Italic, Bold, BoldItalic };

// The largest text size the pane takes, in points (30 inches): larger letters are beyond any
// screen or paper, and the toolkit sets no limit of its own.
constexpr int LargestTextSize = 2160;

// A font item: the pane's font name; size and style stay.
void setTextFontName(QPlainTextEdit &Text1, const QString &name);

// A style item. "Italic" and "Bold" each add to the style in force; only "Regular" takes a
// style away.
void setTextStyle(QPlainTextEdit &Text1, TextStyle style);

// The text size item: asks for a size in points and sets it. The answer counts from its
// leading number ("14abc" is 14), rounded to a whole number with halves going to the even
// one; no number, 0 or Cancel change nothing. A number beyond the 16-bit range, or a size
// the pane does not take (below 1, above LargestTextSize), is answered with "Please input
// properly"; a size the pane refused is still remembered and offered the next time.
void askTextSize(TextAppearance &text, QPlainTextEdit &Text1, Prompts &prompts);
