#include "session/stability_commands.h"

#include "model/format.h"
#include "model/texts.h"

#include <algorithm>
#include <string>

namespace kolvar::session {

namespace {

using model::Txt;

model::FlangeRestraint& FlangeOf(model::TaskDocument& doc, bool top)
{
    return top ? doc.Stability.Top : doc.Stability.Bottom;
}

ChangeOutcome Change(Session& session, state::Messages& messages,
                     const std::function<std::string(model::TaskDocument&)>& rule)
{
    return ApplyChange(session, {ChangeKind::Stability, [&](TaskState& state) { return rule(state.Document); }},
                       messages);
}

} // namespace

ChangeOutcome SetStabilityCheck(Session& session, bool on, state::Messages& messages)
{
    return Change(session, messages, [on](model::TaskDocument& doc) {
        doc.Stability.Check = on;
        return std::string();
    });
}

ChangeOutcome SetLoadLevel(Session& session, model::LoadLevel level, state::Messages& messages)
{
    return Change(session, messages, [level](model::TaskDocument& doc) {
        doc.Stability.Level = level;
        return std::string();
    });
}

ChangeOutcome SetFlangeRestraint(Session& session, bool top, model::FlangeRestraintKind kind,
                                 state::Messages& messages)
{
    return Change(session, messages, [top, kind](model::TaskDocument& doc) {
        FlangeOf(doc, top).Kind = kind;
        return std::string();
    });
}

ChangeOutcome AddBrace(Session& session, bool top, int x, state::Messages& messages)
{
    return Change(session, messages, [top, x](model::TaskDocument& doc) {
        const std::string shown = model::MMToStr(x, doc.Units) + " " + doc.Units.LengthUnit.Name;
        if (x <= 0 || x >= doc.L)
            return model::Format(Txt(65855), {shown});
        model::FlangeRestraint& flange = FlangeOf(doc, top);
        std::vector<int>& braces = flange.Braces;
        const auto at = std::lower_bound(braces.begin(), braces.end(), x);
        if (at != braces.end() && *at == x)
            return model::Format(Txt(65874), {shown});
        braces.insert(at, x);
        flange.Kind = model::FlangeRestraintKind::Braces;
        return std::string();
    });
}

ChangeOutcome DeleteBrace(Session& session, bool top, std::size_t index, state::Messages& messages)
{
    return Change(session, messages, [top, index](model::TaskDocument& doc) {
        std::vector<int>& braces = FlangeOf(doc, top).Braces;
        if (index < braces.size())
            braces.erase(braces.begin() + static_cast<std::ptrdiff_t>(index));
        return std::string();
    });
}

} // namespace kolvar::session
