/*
 * Creates the indexes of the account file, one statement after another, logging those that fail
 * and going on with the rest.
 */
#include "Indexes.h"

#include "LogFile/LogLine.h"

// Runs after the stores have opened their tables. Statements for indexes that already exist do
// nothing, so each Init can repeat the list.
void CreateIndexes(sql::Database& account) {
    // Column order matters: the column compared for equality comes first, then those that sort.
    // With idx_message_conv_time, one conversation's messages can be read by datetime, with
    // sequence settling equal times. The existence test goes by name only, so changed columns
    // under an old name never reach a file that already has that index; they need a new name.
    static const char* const kIndexes[] = {
        "create index if not exists idx_message_conv_time on message(conversationid, datetime, sequence)",
        "create index if not exists idx_message_conv_seq on message(conversationid, sequence)",
        "create index if not exists idx_message_conv_local on message(conversationid, localsequence)",
        "create index if not exists idx_message_stanza on message(stanzaid)",
        "create index if not exists idx_session_jid on session(jid)",
        "create index if not exists idx_session_stanza on session(stanzaid)",
        "create index if not exists idx_session_order on session(weight, time)",
        "create index if not exists idx_presence_jid on presence(jid)",
        "create index if not exists idx_phonecontact_luid on phoneContact(luid)",
        "create index if not exists idx_notice_remote on reliablenotice(remoteid, state)",
        "create index if not exists idx_notice_seq on reliablenotice(sequence)",
        "create index if not exists idx_receiver_notice on noticereciever(noticeid, recvid)",
        "create index if not exists idx_moments_id on moments(momentid, source)",
        "create index if not exists idx_comment_moment on momentComment(momentid, createtime)",
        "create index if not exists idx_comment_id on momentComment(commentid)",
        "create index if not exists idx_like_moment on momentLike(momentid)",
        "create index if not exists idx_moments_message_next on moments_message(nextmessageid)",
        "create index if not exists idx_roommember_room on mucroommember(mucroomjid, memberjid)",
        "create index if not exists idx_member_jid on member_profile(jid)",
    };
    for (const char* sql : kIndexes)
        if (!account.execute(sql))
            VT_LOG_WARN("index not created: " << account.errMsg());
}
