/*
 * Reads the XML of a type 15 body into its fields. handleTag gets the root element and looks at
 * its name: a service element gives just a name, a package is parsed again with the same object as
 * handler, and otherwise the first child is the form whose name sets the kind. Applicant fields
 * are read the same way for each form, then the state is worked out from a code or word that
 * differs by kind. School notices go their own way through ReadSchoolNotice.
 */
#include "Bodies/ApplyBody.h"

#include <gloox/parser.h>
#include <gloox/tag.h>

#include <cstdlib>

#include "Bodies/XmlText.h"

namespace {

// Turns each "&#44" into a comma, so "A&#44B" becomes "A,B". Each pass replaces four characters by
// one that can't be part of a new match, so the loop ends.
std::string NameText(std::string name) {
    for (size_t at; (at = name.find("&#44")) != std::string::npos;)
        name.replace(at, 4, ",");
    return name;
}

// The applicant's profile with the item's text and thread, which every form's item carries.
void ReadApplicant(const gloox::Tag* item, CApplyBody& body) {
    body.profileId = item->findAttribute("profile-id");
    body.name = NameText(item->findAttribute("profile-name"));
    body.mobile = item->findAttribute("profile-mobile");
    // A missing attribute reads as empty text and gives 0, so the initial value of sex stays only
    // when no item was read.
    body.sex = std::atoi(item->findAttribute("profile-sex").c_str());
    body.info = item->findAttribute("info");
    body.thread = item->findAttribute("thread");
}

}  // namespace

void CApplyBody::handleTag(gloox::Tag* tag) {
    if (!tag)
        return;
    if (tag->name() == "service") {
        if (const gloox::Tag* n = tag->findChild("name"))
            serviceName = UnwrapCData(n->cdata());
        return;
    }
    if (tag->name() == "package") {
        // Calls back into handleTag with the inner root before feed returns, so the local parser
        // lives long enough. feed needs a string it may change, hence the named copy.
        gloox::Parser parser(this, true);
        std::string inner = CleanXmlText(tag->cdata());
        parser.feed(inner);
        return;
    }
    if (tag->children().empty())
        return;
    const gloox::Tag* form = tag->children().front();
    const std::string& formName = form->name();
    if (formName == "contact")
        kind = kContact;
    else if (formName == "notify")
        kind = kNotify;
    else if (formName == "conference")
        kind = kConference;
    else if (formName == "schnotice") {
        // Sets kind and state by itself, so the common part below must not run after it.
        ReadSchoolNotice(form);
        return;
    } else
        kind = kOther;

    // Stands on the form and not on the item, so it is read before the return for a form without
    // an item.
    if (const gloox::Tag* room = form->findChild("roomjid"))
        roomJid = room->cdata();
    const gloox::Tag* item = form->findChild("item");
    if (!item)
        return;
    ReadApplicant(item, *this);

    if (kind == kNotify) {
        // A code not listed here leaves state as it was.
        const std::string& code = item->findAttribute("action-code");
        if (code == "1000021")
            state = 0;
        else if (code == "1000005" || code == "1001005")
            state = 1;
        else if (code == "1000006" || code == "1001006")
            state = 2;
        else if (code == "1002005") {
            state = 3;
            failInfo = item->findAttribute("fail-info");
        }
    } else if (kind == kContact) {
        // Contact forms carry their state as a word on the form element, where notify has a code
        // on the item.
        const std::string& action = form->findAttribute("action");
        if (action == "add")
            state = 0;
        else if (action == "accept")
            state = 1;
        else if (action == "reject")
            state = 2;
    } else if (kind == kConference) {
        // Conference items name these without the "profile-" prefix. They replace what
        // ReadApplicant has just stored, even with empty text when an attribute is absent.
        mobile = item->findAttribute("mobile");
        name = item->findAttribute("name");
        jid = item->findAttribute("jid");
        manager = item->findAttribute("manager");
        inviteJid = item->findAttribute("invitejid");
        const std::string& status = form->findAttribute("status");
        if (status == "invite")
            state = 0;
        else if (status == "accept")
            state = 1;
        else if (status == "reject")
            state = 2;
        else if (status == "error")
            state = 3;
    }
}

void CApplyBody::ReadSchoolNotice(const gloox::Tag* form) {
    schoolId = form->findAttribute("schoolId");
    const gloox::Tag* item = form->findChild("item");
    if (!item)
        return;
    ReadApplicant(item, *this);
    questionText = item->findAttribute("question-text");
    answerText = item->findAttribute("answer-text");
    const std::string& code = item->findAttribute("action-code");
    // Codes are compared whole, so "5000003001" needs a row besides "5000003". For example
    // "5000008" gives state 1 and kind 5.
    struct Row {
        const char* code;
        int state, kind;
    } static const table[] = {
        {"5000002", 0, 4},    {"5000007", 0, 5},    {"5000003", 1, 4},
        {"5000003001", 1, 4}, {"5000008", 1, 5},    {"5000008001", 1, 5},
        {"5000004", 2, 4},    {"5000004001", 2, 4}, {"5000009001", 2, 5},
    };
    // Set before the search, so a code without a row ends as state 3 and kOther.
    state = 3;
    kind = kOther;
    for (const Row& r : table) {
        if (code == r.code) {
            state = r.state;
            kind = r.kind;
            break;
        }
    }
}
