#include "design/pass_test.h"

namespace kolvar::design {

bool PassesSelection(const analysis::DiagramExtrema& r, int Ry, long double gC, long long ratio, int progib)
{
    using analysis::DiagramKind;
    const long double sigma = analysis::MaxAbs(r.MaxOf(DiagramKind::N), r.MinOf(DiagramKind::N));
    const long double tau = analysis::MaxAbs(r.MaxOf(DiagramKind::K), r.MinOf(DiagramKind::K));
    const long double sMax = r.MaxOf(DiagramKind::S).Value;
    return Ry * gC >= sigma && 0.58L * Ry * gC >= tau && sMax <= Ry * gC && ratio >= progib;
}

} // namespace kolvar::design
