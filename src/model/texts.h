#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kolvar::model {

// A numbered text: every message, label and format the program builds at run time has a
// number, the key by which a language file translates it.
struct NumberedText {
    int number;
    const char* text; // built-in Russian wording, UTF-8
};

// The built-in table, ascending by number.
std::span<const NumberedText> BuiltinTexts();
// The built-in wording of a number; empty when the number is unknown.
std::string_view BuiltinText(int number);

// The redirection through which an active language supplies its texts. It returns nothing
// for a number it does not translate, and the built-in wording is used instead.
using TextLookup = std::function<std::optional<std::string>(int number)>;
void SetTextLookup(TextLookup lookup);
void ClearTextLookup();

// True when a translation takes the same format arguments as the built-in wording of the
// number (same kinds, same order; see model::FormatSignature). A translation that does not
// is never used: formatting it would fail or print the wrong argument.
bool FitsBuiltinText(int number, std::string_view translation);

// The text of a number in the active language, or built in when the language has none or
// its translation does not fit.
std::string Txt(int number);

} // namespace kolvar::model
