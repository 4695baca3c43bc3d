/*
 * Turns an answer into a plan of steps for a list view, without touching the view. The planners
 * work on a private copy of the shown ids. Inserts at the top and removals update that copy, so
 * later items of the same answer are judged by the list as it will then be. CListPaging carries
 * over between calls whether a first result was taken and whether the end was reached. A step
 * names its item by index in the answer, so the answer must stay unchanged until the plan is
 * applied.
 */
#include "MomentsLogic/MomentsPaging.h"

#include <algorithm>

namespace {

bool Shown(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void Erase(std::vector<std::string>& ids, const std::string& id) {
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

// The start of a plan: the first answer with items takes the loading row away.
stListPlan StartPlan(CListPaging& paging, bool empty, std::vector<std::string>& ids) {
    stListPlan plan;
    if (paging.TakeFirstResult(empty)) {
        plan.clear = true;
        // The copy is emptied together with the view, or removed rows would still count as shown.
        ids.clear();
        paging.Cleared();
    }
    return plan;
}

}  // namespace

stListPlan PlanMoments(CListPaging& paging, int kind, const std::vector<stMoment>& list,
                       const std::vector<std::string>& shown) {
    std::vector<std::string> ids = shown;
    stListPlan plan = StartPlan(paging, list.empty(), ids);
    // Older pages are appended in the order received, without looking at opt.
    if (kind <= MomentPageKind::Older) {
        for (size_t i = 0; i < list.size(); ++i)
            plan.steps.push_back({ListStep::Append, i, list[i].momentId});
        // An empty page marks the end. The End check keeps a second closing row from being added.
        if (!paging.End() && list.empty()) {
            paging.SetEnd();
            plan.steps.push_back({ListStep::AppendNoMore, 0, std::string()});
        }
        return plan;
    }
    // A fresh answer replaces the whole list, even when it is empty.
    if (kind == MomentPageKind::Fresh) {
        plan.clear = true;
        ids.clear();
        paging.Cleared();
    }
    // Read before the loop, so moments inserted from this answer do not move the threshold.
    const std::string newest = ids.empty() ? std::string() : ids.front();
    // Backwards, because inserts go to the top: for the answer c, b, a the steps insert a, b, c
    // and the list reads c, b, a.
    for (size_t i = list.size(); i-- > 0;) {
        const stMoment& m = list[i];
        const bool shownNow = Shown(ids, m.momentId);
        if (m.opt == 0) {
            plan.steps.push_back({ListStep::InsertTop, i, m.momentId});
            ids.insert(ids.begin(), m.momentId);
        } else if (m.opt == 1) {
            // A shown moment just gets new counters. An unseen one enters if its id is not below
            // the newest, compared as strings: with "20" on top, "21" is inserted and "15" gets no
            // step.
            if (shownNow) {
                plan.steps.push_back({ListStep::Counters, i, m.momentId});
            } else if (newest.empty() || !(m.momentId < newest)) {
                plan.steps.push_back({ListStep::InsertTop, i, m.momentId});
                ids.insert(ids.begin(), m.momentId);
            }
        } else if (m.opt == 2 && shownNow) {
            plan.steps.push_back({ListStep::Remove, i, m.momentId});
            Erase(ids, m.momentId);
        }
    }
    plan.loadingToNoMore = list.empty();
    return plan;
}

stListPlan PlanMessages(CListPaging& paging, bool refresh,
                        const std::vector<std::shared_ptr<CMomentsMessage>>& list,
                        const std::vector<std::string>& shown) {
    std::vector<std::string> ids = shown;
    stListPlan plan = StartPlan(paging, list.empty(), ids);
    auto add = [&](size_t i, bool top) {
        const CMomentsMessage& m = *list[i];
        const std::string id = std::to_string(m.messageId);
        plan.steps.push_back({top ? ListStep::InsertTop : ListStep::Append, i, id});
        if (top)
            ids.insert(ids.begin(), id);
        else
            ids.push_back(id);
        // A nextId of 0 marks the last message. SetEnd makes the closing row appear once, even if
        // later messages carry 0 too.
        if (!paging.End() && m.nextId == 0) {
            paging.SetEnd();
            plan.steps.push_back({ListStep::AppendNoMore, i, std::string()});
        }
    };
    auto withdraw = [&](size_t i, bool keepComments) {
        const CMomentsMessage& m = *list[i];
        const std::string id = std::to_string(m.messageId);
        if (!Shown(ids, id))
            return;
        // A withdrawn comment keeps its row and its id. Other messages, and comments outside a
        // refresh, lose both.
        if (keepComments && m.type == MomentsMessageType::Comment) {
            plan.steps.push_back({ListStep::Withdrawn, i, id});
        } else {
            plan.steps.push_back({ListStep::Remove, i, id});
            Erase(ids, id);
        }
    };
    if (refresh) {
        // Backwards for the same reason as in PlanMoments. Null entries are skipped without
        // shifting the indexes of the others.
        for (size_t i = list.size(); i-- > 0;) {
            if (!list[i])
                continue;
            if (list[i]->flag != 0)
                add(i, true);
            else
                withdraw(i, true);
        }
        plan.loadingToNoMore = list.empty();
    } else {
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i])
                continue;
            if (list[i]->flag != 0)
                add(i, false);
            else
                withdraw(i, false);
        }
    }
    return plan;
}
