/*
 * Holds the built-in numbered texts, sorted by number as checked at compile time, and lets a
 * language replace them through one lookup function guarded by a mutex. Txt copies the function
 * under the lock and calls it outside the lock, and uses a translation only when its format
 * signature matches the built-in wording.
 */
#include "model/texts.h"

#include "model/format.h"

#include <algorithm>
#include <mutex>

namespace kolvar::model {

namespace {

constexpr NumberedText kBuiltinTexts[] = {
#include "model/builtin_texts.inc"
};

constexpr bool AscendingAndUnique()
{
    for (std::size_t i = 1; i < std::size(kBuiltinTexts); ++i)
        if (kBuiltinTexts[i - 1].number >= kBuiltinTexts[i].number)
            return false;
    return true;
}
// BuiltinText's binary search depends on this order.
static_assert(AscendingAndUnique(), "numbered texts must be sorted by number, without repeats");

// The one redirection of the program; set when a language is applied.
std::mutex g_lookupMutex;
TextLookup g_lookup;

} // namespace

std::span<const NumberedText> BuiltinTexts()
{
    return kBuiltinTexts;
}

std::string_view BuiltinText(int number)
{
    const auto it = std::lower_bound(std::begin(kBuiltinTexts), std::end(kBuiltinTexts), number,
                                     [](const NumberedText& t, int n) { return t.number < n; });
    if (it == std::end(kBuiltinTexts) || it->number != number)
        return {};
    return it->text;
}

void SetTextLookup(TextLookup lookup)
{
    const std::lock_guard lock(g_lookupMutex);
    g_lookup = std::move(lookup);
}

void ClearTextLookup()
{
    SetTextLookup({});
}

bool FitsBuiltinText(int number, std::string_view translation)
{
    return model::FormatSignature(translation) == model::FormatSignature(BuiltinText(number));
}

std::string Txt(int number)
{
    TextLookup lookup;
    {
        const std::lock_guard lock(g_lookupMutex);
        // Copied so the lookup runs without the lock, and a concurrent SetTextLookup cannot
        // replace the function during the call.
        lookup = g_lookup;
    }
    if (lookup)
        if (auto text = lookup(number); text && FitsBuiltinText(number, *text))
            return *std::move(text);
    // For a number with no built-in text this is an empty string.
    return std::string(BuiltinText(number));
}

} // namespace kolvar::model
