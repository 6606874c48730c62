#pragma once

namespace kolvar::model {

// The decimal separator of number texts shown to the user and of task and settings
// files. Process-wide: the window sets it once from the system locale at start-up.
// Default ".".
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// Sets the separator for a scope and restores the previous one (tests, batch runs).
class ScopedDecimalSeparator {
public:
    explicit ScopedDecimalSeparator(char separator);
    ~ScopedDecimalSeparator();
    ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
    ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

private:
    char previous_;
};

} // namespace kolvar::model
