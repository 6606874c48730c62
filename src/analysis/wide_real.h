#pragma once

// A real held as the unevaluated sum hi + lo of two extended reals: about twice the working
// precision, for the few sums whose terms cancel by many orders of magnitude.
namespace kolvar::analysis {

struct WideReal {
    long double hi = 0;
    long double lo = 0;

    WideReal() = default;
    WideReal(long double value) : hi(value) {} // NOLINT: a plain real widens implicitly
    WideReal(long double h, long double l) : hi(h), lo(l) {}
    long double Value() const { return hi + lo; }
};

// s + a exactly as hi + lo (Knuth).
inline WideReal TwoSum(long double s, long double a)
{
    const long double t = s + a;
    const long double z = t - s;
    return {t, (s - (t - z)) + (a - z)};
}

// Veltkamp's split of a 64-bit significand into two halves of 32 bits.
inline WideReal Halves(long double a)
{
    const long double c = 4294967297.0L * a; // 2^32 + 1
    const long double hi = c - (c - a);
    return {hi, a - hi};
}

// a·b exactly as hi + lo (Dekker), with the halves of a and b given.
inline WideReal TwoProduct(long double a, const WideReal& aHalves, long double b, const WideReal& bHalves)
{
    const long double p = a * b;
    return {p, ((aHalves.hi * bHalves.hi - p) + aHalves.hi * bHalves.lo + aHalves.lo * bHalves.hi) +
                   aHalves.lo * bHalves.lo};
}

inline WideReal TwoProduct(long double a, long double b) { return TwoProduct(a, Halves(a), b, Halves(b)); }

inline WideReal Normalised(long double hi, long double lo)
{
    const long double s = hi + lo;
    return {s, lo - (s - hi)};
}

inline WideReal operator+(const WideReal& a, const WideReal& b)
{
    const WideReal s = TwoSum(a.hi, b.hi);
    return Normalised(s.hi, s.lo + a.lo + b.lo);
}

inline WideReal operator-(const WideReal& a) { return {-a.hi, -a.lo}; }

inline WideReal operator*(const WideReal& a, const WideReal& b)
{
    const WideReal p = TwoProduct(a.hi, b.hi);
    return Normalised(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// A wide real times a plain one: cheaper than widening b.
inline WideReal operator*(const WideReal& a, long double b)
{
    const WideReal p = TwoProduct(a.hi, b);
    return Normalised(p.hi, p.lo + a.lo * b);
}

inline WideReal& operator+=(WideReal& a, const WideReal& b) { return a = a + b; }

} // namespace kolvar::analysis
