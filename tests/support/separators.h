#pragma once

#include "model/decimal_separator.h"

#include <gtest/gtest.h>

#include <string>

namespace kolvar::testing {

// Number texts in test tables are written with a decimal comma; this turns each "," into
// the separator in force, so one table checks both separators.
inline std::string Sep(std::string text)
{
    const char separator = model::DecimalSeparator();
    for (char& c : text)
        if (c == ',')
            c = separator;
    return text;
}

// A fixture run once with "," and once with "." as the decimal separator.
class UnderBothSeparators : public ::testing::TestWithParam<char> {
protected:
    model::ScopedDecimalSeparator separator_{GetParam()};
};

inline std::string SeparatorName(const ::testing::TestParamInfo<char>& info)
{
    return info.param == ',' ? "comma" : "point";
}

} // namespace kolvar::testing

#define KOLVAR_UNDER_BOTH_SEPARATORS(Fixture)                                                  \
    INSTANTIATE_TEST_SUITE_P(Separators, Fixture, ::testing::Values(',', '.'),                 \
                             ::kolvar::testing::SeparatorName)
