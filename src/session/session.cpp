#include "session/session.h"

#include "session/language_items.h"
#include "state/messages.h"

#include <algorithm>

namespace kolvar::session {

std::string LocalDateTimeText() { return state::LocalTimeText("%d.%m.%Y %H:%M:%S"); }

Session::Session() { ApplyLanguageItems(*this); }

void Session::AddView(SessionView* view)
{
    if (view && std::find(Views.begin(), Views.end(), view) == Views.end())
        Views.push_back(view);
}

void Session::RemoveView(SessionView* view)
{
    Views.erase(std::remove(Views.begin(), Views.end(), view), Views.end());
}

Session DetachedCopy(const Session& live)
{
    Session copy;
    copy.Document = live.Document;
    copy.Result = live.Result;
    copy.AllSort = live.AllSort;
    copy.SortamentIndex = live.SortamentIndex;
    copy.SortamentRow = live.SortamentRow;
    copy.Steel = live.Steel;
    copy.BuildsReport = live.BuildsReport;
    copy.FixingItems = live.FixingItems;
    copy.State = live.State;
    copy.Options = live.Options;
    copy.Design = live.Design;
    copy.RyStatusText = live.RyStatusText;
    copy.DateTimeNow = live.DateTimeNow;
    copy.Report = live.Report;
    copy.Trail = live.Trail;
    return copy;
}

} // namespace kolvar::session
