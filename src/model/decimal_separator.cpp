/*
 * Keeps one decimal separator for the whole process in an atomic, with no other data ordered by
 * it. ScopedDecimalSeparator saves the current separator and restores it on destruction, so nested
 * scopes unwind in reverse order.
 */
#include "model/decimal_separator.h"

#include <atomic>

namespace kolvar::model {

namespace {
std::atomic<char> g_separator{'.'};
}

char DecimalSeparator()
{
    return g_separator.load(std::memory_order_relaxed);
}

void SetDecimalSeparator(char separator)
{
    g_separator.store(separator, std::memory_order_relaxed);
}

ScopedDecimalSeparator::ScopedDecimalSeparator(char separator)
    : previous_(DecimalSeparator())
{
    SetDecimalSeparator(separator);
}

ScopedDecimalSeparator::~ScopedDecimalSeparator()
{
    SetDecimalSeparator(previous_);
}

} // namespace kolvar::model
