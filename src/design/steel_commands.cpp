/*
 * Stores a grade change and returns its explanation, rebuilding the report for any grade but the
 * user's; stores a confirmed user Ry and rebuilds only when it is in range.
 */
#include "design/steel_commands.h"

#include "design/report.h"

namespace kolvar::design {

SteelExplanation cbSteelChange(Session& session, int index, state::Messages& messages)
{
    session.Steel.SteelIndex = index;
    SteelExplanation explanation = ExplainSteel(index);
    if (index != kUserSteelIndex && !session.State.IsFirstLangApply) {
        try {
            OutResult(session, messages);
        } catch (const std::exception&) {
            // A grade change never interrupts the user; the report shows what it could.
        }
    }
    return explanation;
}

bool btSetRyClick(Session& session, long double fieldValue, state::Messages& messages)
{
    // Stored before the check, so a rejected value stays and Ry lookups give −1 for it.
    session.Steel.UserRy = fieldValue;
    const std::string error = UserRyError(fieldValue);
    if (!error.empty()) {
        messages.ConSError(error);
        return false;
    }
    OutResult(session, messages);
    return true;
}

} // namespace kolvar::design
