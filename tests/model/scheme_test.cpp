/*
 * Checks the beam scheme helpers. These map list indexes to fixing kinds with their restraint
 * counts and captions, and apply or remove the doubled section on a profile TS. Doubling
 * multiplies its five numbers by two and adds " x 2" to the name; undoing it halves them with
 * half-to-even rounding and strips the suffix. Also checks the Scheme defaults.
 */
#include "model/scheme.h"

#include <gtest/gtest.h>

namespace kolvar::model {
namespace {

// A sample profile with fixed raw values. Sx is odd, so halving an undoubled value would have to
// round.
TS Profile()
{
    TS p;
    p.Name = "20Б1";
    p.Q = Fixed::FromRaw(224000);      // 22,4 kg/m
    p.Jx = Fixed::FromRaw(18400000);   // 1840 cm⁴
    p.Wx = Fixed::FromRaw(1844000);    // 184,4 cm³
    p.Sx = Fixed::FromRaw(1040003);    // 104,0003 cm³: odd raw, exercises rounding
    p.Tst = Fixed::FromRaw(55000);     // 5,5 mm
    return p;
}

// Compares the raw values of the five numeric properties of the profile.
void ExpectNumbers(const TS& s, std::int64_t q, std::int64_t jx, std::int64_t wx, std::int64_t sx,
                   std::int64_t t)
{
    EXPECT_EQ(s.Q.Raw(), q);
    EXPECT_EQ(s.Jx.Raw(), jx);
    EXPECT_EQ(s.Wx.Raw(), wx);
    EXPECT_EQ(s.Sx.Raw(), sx);
    EXPECT_EQ(s.Tst.Raw(), t);
}

TEST(FixingKind, ItemIndexesAndRestraints)
{
    // Index 0 is a fixed end with 3 restraints, 1 is hinged with 1, and 2 is free with 0. An index
    // of -1 falls back to Free.
    EXPECT_EQ(Restraint(FixingFromIndex(0)), 3);
    EXPECT_EQ(Restraint(FixingFromIndex(1)), 1);
    EXPECT_EQ(Restraint(FixingFromIndex(2)), 0);
    EXPECT_EQ(FixingFromIndex(-1), FixingKind::Free);
    EXPECT_STREQ(FixingText(FixingKind::Fixed), "жесткая заделка");
    EXPECT_STREQ(FixingText(FixingKind::Hinged), "шарнирная опора");
    EXPECT_STREQ(FixingText(FixingKind::Free), "свободный край");
}

TEST(DoubleSection, OnDoublesAndOffRestores)
{
    // Doubling 1040003 gives 2080006, which is even, so switching it off restores the exact value.
    const TS on = DoubleSectionOn(Profile());
    EXPECT_EQ(on.Name, "20Б1 x 2");
    ExpectNumbers(on, 448000, 36800000, 3688000, 2080006, 110000);

    const TS off = DoubleSectionOff(on);
    EXPECT_EQ(off.Name, "20Б1");
    ExpectNumbers(off, 224000, 18400000, 1844000, 1040003, 55000);
}

TEST(DoubleSection, RepickWhileOnGivesOneSuffix)
{
    // Choosing a profile copies it plainly and applies the current state.
    TS current = ApplyDoubleSection(Profile(), true);
    current = ApplyDoubleSection(Profile(), true);
    EXPECT_EQ(current.Name, "20Б1 x 2");
    ExpectNumbers(current, 448000, 36800000, 3688000, 2080006, 110000);
    EXPECT_EQ(ApplyDoubleSection(Profile(), false).Name, "20Б1");
}

TEST(DoubleSection, OffWithoutSuffixChangesNothingAndHalvingRoundsToEven)
{
    const TS plain = Profile();
    // Without the suffix, switching off halves nothing.
    const TS off = DoubleSectionOff(plain);
    EXPECT_EQ(off.Name, plain.Name);
    ExpectNumbers(off, 224000, 18400000, 1844000, 1040003, 55000);

    TS user;
    user.Name = "Элемент пользователя x 2";
    user.Q = Fixed::FromRaw(3); // 1,5 → 2
    user.Jx = Fixed::FromRaw(5); // 2,5 → 2
    // The suffix is present, so the numbers are halved: raw 3 gives 1.5, rounded to 2, and raw 5
    // gives 2.5, also rounded to 2.
    const TS halved = DoubleSectionOff(user);
    EXPECT_EQ(halved.Name, "Элемент пользователя");
    EXPECT_EQ(halved.Q.Raw(), 2);
    EXPECT_EQ(halved.Jx.Raw(), 2);
}

TEST(Scheme, Defaults)
{
    const Scheme s;
    EXPECT_EQ(s.L, 6000);
    EXPECT_EQ(s.LeftFixing, FixingKind::Hinged);
    EXPECT_EQ(s.E, 206000);
    EXPECT_EQ(s.gC.Raw(), 8000);
    EXPECT_EQ(s.Progib, 250);
    EXPECT_EQ(s.FSgn, 1);
}

} // namespace
} // namespace kolvar::model
