#include "session/steel_commands.h"

#include "session/task_changes.h"

namespace kolvar::session {

design::SteelExplanation cbSteelChange(Session& session, int index, state::Messages& messages)
{
    const ChangeOutcome outcome = ApplyChange(session,
                                              {ChangeKind::SteelGrade,
                                               [index](TaskState& state) {
                                                   state.SteelIndex = index;
                                                   return std::string();
                                               },
                                               // The user's grade waits for its Ry; start-up
                                               // reports once the language is applied.
                                               index != design::kUserSteelIndex && !session.State.IsFirstLangApply},
                                              messages);
    (void)outcome; // a grade change is never refused
    return design::ExplainSteel(index, session.Document.Code);
}

bool btSetRyClick(Session& session, long double fieldValue, state::Messages& messages)
{
    const ChangeOutcome outcome = ApplyChange(session,
                                              {ChangeKind::UserRy,
                                               [fieldValue](TaskState& state) {
                                                   std::string error = design::UserRyError(fieldValue);
                                                   if (error.empty())
                                                       state.UserRy = fieldValue;
                                                   return error;
                                               }},
                                              messages);
    if (!outcome.Accepted)
        messages.ConSError(outcome.Error);
    return outcome.Accepted;
}

} // namespace kolvar::session
