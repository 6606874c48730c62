/*
 * Carries out the material page's changes of design code, plastic option and deflection rule, each
 * as one DesignCode change through ApplyChange. A change of code also carries the steel grade over
 * to the new code's list by name and prints a bold console line when it has to fall back.
 */
#include "session/design_code_commands.h"

#include "model/format.h"
#include "model/texts.h"
#include "session/task_changes.h"

namespace kolvar::session {

int SteelIndexUnderCode(const design::SteelSettings& steel, int index, model::DesignCode from, model::DesignCode to,
                        std::string* told)
{
    // With the same code, or the user's own steel, the index stands unchanged.
    if (from == to || index == design::kUserSteelIndex)
        return index;
    // A copy holding the old index lets GradeName read the grade as the old code names it, leaving
    // the session's settings untouched.
    design::SteelSettings before = steel;
    before.SteelIndex = index;
    const std::string name = design::GradeName(before, from);
    if (const std::optional<int> found = design::GradeIndexIn(steel, name, to))
        return *found;
    // Fallback: the first grade of the new code, named in the message through a second copy whose
    // index is 1.
    design::SteelSettings after = steel;
    after.SteelIndex = 1;
    if (told)
        *told = model::Format(model::Txt(65837), {name, model::DesignCodeName(to), design::GradeName(after, to)});
    return 1;
}

void ChangeDesignCode(Session& session, model::DesignCode code, state::Messages& messages)
{
    std::string told;
    const ChangeOutcome outcome = ApplyChange(session,
                                              {ChangeKind::DesignCode,
                                               [&](TaskState& state) {
                                                   // The grade is moved across before Code is
                                                   // overwritten, because the old code is read from the
                                                   // state here.
                                                   state.SteelIndex = SteelIndexUnderCode(
                                                       session.Steel, state.SteelIndex, state.Document.Code, code, &told);
                                                   state.Document.Code = code;
                                                   return std::string();
                                               }},
                                              messages);
    // The message is printed only when the outcome reports a change; otherwise the text the lambda
    // wrote into `told` is dropped.
    if (outcome.Changed && !told.empty())
        messages.ConS(told, state::TextStyle::Bold);
}

void ChangePlastic(Session& session, bool plastic, state::Messages& messages)
{
    (void)ApplyChange(session,
                      {ChangeKind::DesignCode,
                       [plastic](TaskState& state) {
                           state.Document.Plastic = plastic;
                           return std::string();
                       }},
                      messages);
}

void ChangeDeflectionRule(Session& session, model::DeflectionLimitRule rule, state::Messages& messages)
{
    (void)ApplyChange(session,
                      {ChangeKind::DesignCode,
                       [rule](TaskState& state) {
                           state.Document.DeflectionRule = rule;
                           return std::string();
                       }},
                      messages);
}

} // namespace kolvar::session
