/*
 * Describes the columns of the SQLite tables, and AllTableDefinitions ties each array to a table
 * name and a database file. An array starts with the key field and ends with DEFINITION_END, which
 * marks the end because only a pointer is passed on, without a length. Order matters as well as
 * names: the stores address some columns by number, with the key field as 0. CallTable creates a
 * table only where it is missing, so a changed array does not by itself reach a table already on
 * disk that way.
 */
#include "Data/TableDefinitions.h"

using sql::Field;
using sql::flag_none;
using sql::flag_not_null;

// Both columns are required, so an entry without a value cannot be stored as null. "key" is also
// an SQL keyword; written through sql::quoteName it is clearly a column.
const Field definition_etag[] = {
    Field(sql::FIELD_KEY),
    Field("key", sql::type_text, flag_not_null),
    Field("value", sql::type_text, flag_not_null),
    Field(sql::DEFINITION_END),
};

// Has the same columns as etag but is a table of its own, so the same key can stand in both
// without a clash.
const Field definition_urllocalpath[] = {
    Field(sql::FIELD_KEY),
    Field("key", sql::type_text, flag_not_null),
    Field("value", sql::type_text, flag_not_null),
    Field(sql::DEFINITION_END),
};

// Lives in a database file of its own, so a statement on the account database cannot join it
// without attaching that file. "unicode" is text, so a code has to be written in the same form
// each time to be found.
const Field definition_phoneticize[] = {
    Field(sql::FIELD_KEY),
    Field("chs", sql::type_text, flag_not_null),
    Field("phoneticize", sql::type_text, flag_not_null),
    Field("head_letter", sql::type_text, flag_not_null),
    Field("tail_letter", sql::type_text, flag_not_null),
    Field("unicode", sql::type_text, flag_not_null),
    Field("frequency", sql::type_int, flag_not_null),
    Field(sql::DEFINITION_END),
};

// Only the url is required. A row can therefore exist before a local path is known, and readers
// must expect null there and in keeper.
const Field definition_defaultavatar[] = {
    Field(sql::FIELD_KEY),
    Field("url", sql::type_text, flag_not_null),
    Field("localPath", sql::type_text, flag_none),
    Field("keeper", sql::type_int, flag_none),
    Field(sql::DEFINITION_END),
};

// Shares its database file with defaultavatar. The value is text, so numbers in it compare
// character by character: "9" sorts after "10".
const Field definition_updateTime[] = {
    Field(sql::FIELD_KEY),
    Field("key", sql::type_text, flag_not_null),
    Field("value", sql::type_text, flag_not_null),
    Field(sql::DEFINITION_END),
};

// The jid is the only content, so the presence of a row is all it tells. The column allows null,
// and a single null makes "not in (select jid from friends)" match nothing.
const Field definition_friends[] = {
    Field(sql::FIELD_KEY),
    Field("jid", sql::type_text, flag_none),
    Field(sql::DEFINITION_END),
};

// CSearchStore names conversationid, contenttype, searchkey, datetime and sequence in its SQL, so
// renaming one here means changing it there too. searchkey may be null, and such a message is not
// found by keyword. localsequence is a float where sequence is an integer, so it can hold 41.5,
// between 41 and 42.
const Field definition_message[] = {
    Field(sql::FIELD_KEY),
    Field("conversationid", sql::type_text, flag_not_null),
    Field("from_id", sql::type_text, flag_not_null),
    Field("to_id", sql::type_text, flag_not_null),
    Field("stanzaid", sql::type_text, flag_not_null),
    Field("sequence", sql::type_int, flag_not_null),
    Field("localsequence", sql::type_float, flag_not_null),
    Field("msgstate", sql::type_int, flag_not_null),
    Field("msgtype", sql::type_int, flag_not_null),
    Field("contenttype", sql::type_int, flag_not_null),
    Field("content", sql::type_text, flag_not_null),
    Field("datetime", sql::type_time, flag_not_null),
    Field("ishasat", sql::type_bool, flag_not_null),
    Field("failedcode", sql::type_int, flag_none),
    Field("searchkey", sql::type_text, flag_none),
    Field("strReserved", sql::type_text, flag_none),
    Field("nReserved", sql::type_int, flag_none),
    Field(sql::DEFINITION_END),
};

// No column is required, so readers must expect null in each of them. commentCnt and likeCnt are
// plain numbers; nothing in the definitions ties them to the rows of momentComment and momentLike,
// so whoever adds or removes such rows has to keep them in step.
const Field definition_moments[] = {
    Field(sql::FIELD_KEY),
    Field("momentid", sql::type_text, flag_none),
    Field("publisherjid", sql::type_text, flag_none),
    Field("content", sql::type_text, flag_none),
    Field("commentCnt", sql::type_int, flag_none),
    Field("likeCnt", sql::type_int, flag_none),
    Field("createtime", sql::type_time, flag_none),
    Field("source", sql::type_int, flag_none),
    Field("ilike", sql::type_int, flag_none),
    Field("transfermid", sql::type_text, flag_none),
    Field("transferJID", sql::type_text, flag_none),
    Field("transferDetail", sql::type_text, flag_none),
    Field("searchKey", sql::type_text, flag_none),
    Field(sql::DEFINITION_END),
};

// momentid is a plain text column without a declared link to moments. Deleting a moment therefore
// needs a separate step for its comments.
const Field definition_momentComment[] = {
    Field(sql::FIELD_KEY),
    Field("commentid", sql::type_text, flag_none),
    Field("momentid", sql::type_text, flag_none),
    Field("parentid", sql::type_text, flag_none),
    Field("fromjid", sql::type_text, flag_none),
    Field("tojid", sql::type_text, flag_none),
    Field("content", sql::type_text, flag_none),
    Field("createtime", sql::type_time, flag_none),
    Field(sql::DEFINITION_END),
};

// No rule against duplicates is declared, so the same likejid can be stored twice for one moment
// unless the writer looks first.
const Field definition_momentLike[] = {
    Field(sql::FIELD_KEY),
    Field("momentid", sql::type_text, flag_none),
    Field("likejid", sql::type_text, flag_none),
    Field("createtime", sql::type_time, flag_none),
    Field(sql::DEFINITION_END),
};

// messageid and nextmessageid are integers, while momentid, parentid and commentid are text, so
// values must be bound accordingly. publisherjid and momentcontent are held in the row itself and
// can be read without a join to moments.
const Field definition_moments_message[] = {
    Field(sql::FIELD_KEY),
    Field("momentid", sql::type_text, flag_none),
    Field("messageid", sql::type_int, flag_none),
    Field("nextmessageid", sql::type_int, flag_none),
    Field("fromjid", sql::type_text, flag_none),
    Field("tojid", sql::type_text, flag_none),
    Field("type", sql::type_int, flag_none),
    Field("parentid", sql::type_text, flag_none),
    Field("commentid", sql::type_text, flag_none),
    Field("content", sql::type_text, flag_none),
    Field("datetime", sql::type_time, flag_none),
    Field("publisherjid", sql::type_text, flag_none),
    Field("momentcontent", sql::type_text, flag_none),
    Field("flag", sql::type_int, flag_none),
    Field(sql::DEFINITION_END),
};

// "id" is an ordinary text column next to the key field, not the row's key. The two status columns
// are text as well, so they compare as strings.
const Field definition_tavlo_school[] = {
    Field(sql::FIELD_KEY),
    Field("id", sql::type_text, flag_none),
    Field("profileid", sql::type_text, flag_none),
    Field("orgid", sql::type_text, flag_none),
    Field("name", sql::type_text, flag_none),
    Field("type", sql::type_text, flag_none),
    Field("description", sql::type_text, flag_none),
    Field("imageurl", sql::type_text, flag_none),
    Field("status", sql::type_text, flag_none),
    Field("liveservicestatus", sql::type_text, flag_none),
    Field(sql::DEFINITION_END),
};

// schoolid is text like the id of tavlo_school, so the two compare without conversion. membercount
// is stored and not computed from tavlo_member, so it can differ from the number of rows there.
const Field definition_tavlo_class[] = {
    Field(sql::FIELD_KEY),
    Field("id", sql::type_text, flag_none),
    Field("profileid", sql::type_text, flag_none),
    Field("schoolid", sql::type_text, flag_none),
    Field("name", sql::type_text, flag_none),
    Field("membercount", sql::type_int, flag_none),
    Field("hash", sql::type_text, flag_none),
    Field(sql::DEFINITION_END),
};

// SearchTavloMembers looks in name, pyName and pyjcName. Each may be null, and a null column never
// matches, but the row is still found through one of the others.
const Field definition_tavlo_member[] = {
    Field(sql::FIELD_KEY),
    Field("id", sql::type_text, flag_none),
    Field("profileid", sql::type_text, flag_none),
    Field("schoolid", sql::type_text, flag_none),
    Field("classid", sql::type_text, flag_none),
    Field("name", sql::type_text, flag_none),
    Field("role", sql::type_text, flag_none),
    Field("hash", sql::type_text, flag_none),
    Field("pyName", sql::type_text, flag_none),
    Field("pyjcName", sql::type_text, flag_none),
    Field(sql::DEFINITION_END),
};

// Each column is required, so a room known only in part needs empty texts or zeros instead of
// null. SearchMucRooms matches name, subject and phoneticize but reads back jid, type, subject and
// avatar.
const Field definition_mucroom[] = {
    Field(sql::FIELD_KEY),
    Field("jid", sql::type_text, flag_not_null),
    Field("name", sql::type_text, flag_not_null),
    Field("type", sql::type_text, flag_not_null),
    Field("subject", sql::type_text, flag_not_null),
    Field("noticemode", sql::type_int, flag_not_null),
    Field("phoneticize", sql::type_text, flag_not_null),
    Field("membercount", sql::type_int, flag_not_null),
    Field("avatar", sql::type_text, flag_not_null),
    Field("orgid", sql::type_text, flag_not_null),
    Field(sql::DEFINITION_END),
};

// Links a room to its members, one row for each pair. SearchMucRoomMembers compares memberjid with
// the jid of member_profile, so a member without a profile row does not show up in that search.
const Field definition_mucroommember[] = {
    Field(sql::FIELD_KEY),
    Field("mucroomjid", sql::type_text, flag_not_null),
    Field("memberjid", sql::type_text, flag_not_null),
    Field("innerjid", sql::type_text, flag_none),
    Field("affiliation", sql::type_int, flag_not_null),
    Field(sql::DEFINITION_END),
};

// parentid is required, so a department at the top needs a value there too and cannot be marked by
// null. orgid is an integer here and in the other org tables, but text in mucroom, session and
// reliablenotice.
const Field definition_org_dept[] = {
    Field(sql::FIELD_KEY),
    Field("deptid", sql::type_int, flag_not_null),
    Field("orgid", sql::type_int, flag_not_null),
    Field("parentid", sql::type_int, flag_not_null),
    Field("deptname", sql::type_text, flag_not_null),
    Field("typename", sql::type_text, flag_not_null),
    Field("weight", sql::type_int, flag_none),
    Field("roottype", sql::type_int, flag_none),
    Field("nCount", sql::type_int, flag_none),
    Field("strUserdata", sql::type_text, flag_none),
    Field("nTag", sql::type_int, flag_none),
    Field(sql::DEFINITION_END),
};

// The searches match name, phoneticize and userdata. The last two may be null, and a row is then
// still found by its name. FindMembers reads with "select *", so its rows carry the columns in the
// order of the stored table. profileid is an integer here but text in the tavlo tables.
const Field definition_member_profile[] = {
    Field(sql::FIELD_KEY),
    Field("profileid", sql::type_int, flag_not_null),
    Field("jid", sql::type_text, flag_not_null),
    Field("avatar", sql::type_text, flag_not_null),
    Field("name", sql::type_text, flag_not_null),
    Field("gender", sql::type_int, flag_not_null),
    Field("email", sql::type_text, flag_none),
    Field("mobile", sql::type_text, flag_none),
    Field("birthday", sql::type_text, flag_none),
    Field("tel", sql::type_text, flag_none),
    Field("address", sql::type_text, flag_none),
    Field("actived", sql::type_text, flag_none),
    Field("phoneticize", sql::type_text, flag_none),
    Field("type", sql::type_text, flag_none),
    Field("improved", sql::type_text, flag_none),
    Field("eduId", sql::type_text, flag_none),
    Field("school", sql::type_text, flag_none),
    Field("hometown", sql::type_text, flag_none),
    Field("userdata", sql::type_text, flag_none),
    Field("tag", sql::type_int, flag_none),
    Field(sql::DEFINITION_END),
};

// A member who belongs to two departments has two rows, so a count of members has to be taken over
// distinct memberid values. The id columns are integers, as in org_dept and organization, and
// compare directly.
const Field definition_org_member_department[] = {
    Field(sql::FIELD_KEY),
    Field("memberdeptid", sql::type_int, flag_not_null),
    Field("orgid", sql::type_int, flag_not_null),
    Field("memberid", sql::type_int, flag_not_null),
    Field("profileid", sql::type_int, flag_not_null),
    Field("deptid", sql::type_int, flag_not_null),
    Field("dutyname", sql::type_text, flag_not_null),
    Field("dutytype", sql::type_text, flag_not_null),
    Field("weight", sql::type_int, flag_not_null),
    Field("pathName", sql::type_text, flag_none),
    Field("deptType", sql::type_int, flag_none),
    Field("strUserData", sql::type_text, flag_none),
    Field("nTag", sql::type_int, flag_none),
    Field(sql::DEFINITION_END),
};

// The enable columns are text and may be null. A test such as enablecall='0' passes over the null
// rows, and so does its opposite, so null needs a test of its own. "no" is also an SQL keyword and
// is best written through sql::quoteName.
const Field definition_org_member_Org[] = {
    Field(sql::FIELD_KEY),
    Field("memberid", sql::type_int, flag_not_null),
    Field("orgid", sql::type_int, flag_not_null),
    Field("profileid", sql::type_int, flag_not_null),
    Field("username", sql::type_text, flag_not_null),
    Field("no", sql::type_text, flag_not_null),
    Field("name", sql::type_text, flag_not_null),
    Field("email", sql::type_text, flag_none),
    Field("telnumber", sql::type_text, flag_none),
    Field("callnumber", sql::type_text, flag_none),
    Field("answernumber", sql::type_text, flag_none),
    Field("calluserid", sql::type_text, flag_none),
    Field("confuserid", sql::type_text, flag_none),
    Field("enablecall", sql::type_text, flag_none),
    Field("enableconf", sql::type_text, flag_none),
    Field("enablenotice", sql::type_text, flag_none),
    Field("joinstatus", sql::type_text, flag_none),
    Field("jointype", sql::type_text, flag_none),
    Field("confuserpwd", sql::type_text, flag_none),
    Field("noticetel", sql::type_text, flag_none),
    Field("identityname", sql::type_text, flag_none),
    Field("childrenname", sql::type_text, flag_none),
    Field("childrelation", sql::type_text, flag_none),
    Field("userdata", sql::type_text, flag_none),
    Field("tag", sql::type_int, flag_none),
    Field(sql::DEFINITION_END),
};

// The columns from orgid to logo are required; those from scale on may be null. The spellings
// webadress, descrapton and adress are the column names in the database, so SQL has to use them
// exactly, and a change here alone would not match tables already created.
const Field definition_organization[] = {
    Field(sql::FIELD_KEY),
    Field("orgid", sql::type_int, flag_not_null),
    Field("name", sql::type_text, flag_not_null),
    Field("pyname", sql::type_text, flag_not_null),
    Field("pyjcname", sql::type_text, flag_not_null),
    Field("abbrname", sql::type_text, flag_not_null),
    Field("typeid", sql::type_int, flag_not_null),
    Field("email", sql::type_text, flag_not_null),
    Field("logo", sql::type_text, flag_not_null),
    Field("scale", sql::type_int, flag_none),
    Field("webadress", sql::type_text, flag_none),
    Field("descrapton", sql::type_text, flag_none),
    Field("contact", sql::type_text, flag_none),
    Field("telnumber", sql::type_text, flag_none),
    Field("adress", sql::type_text, flag_none),
    Field("review", sql::type_int, flag_none),
    Field("reason", sql::type_text, flag_none),
    Field("nametemplate", sql::type_text, flag_none),
    Field("enablecall", sql::type_text, flag_none),
    Field("enableconf", sql::type_text, flag_none),
    Field("enablenotice", sql::type_text, flag_none),
    Field("callorgid", sql::type_text, flag_none),
    Field("callorgpwd", sql::type_text, flag_none),
    Field("conforgid", sql::type_text, flag_none),
    Field("qrcode", sql::type_text, flag_none),
    Field("keycode", sql::type_text, flag_none),
    Field("agreetype", sql::type_text, flag_none),
    Field("vname", sql::type_text, flag_none),
    Field("vcode", sql::type_text, flag_none),
    Field("vlicense", sql::type_text, flag_none),
    Field("auth", sql::type_text, flag_none),
    Field(sql::DEFINITION_END),
};

// isVeltiser may be null, which gives a reader four cases: true, false, null and no row for the
// jid.
const Field definition_org_isVeltiser[] = {
    Field(sql::FIELD_KEY),
    Field("jid", sql::type_text, flag_none),
    Field("isVeltiser", sql::type_bool, flag_none),
    Field(sql::DEFINITION_END),
};

// SearchPhoneContacts selects luid, name, primaryProfileID and detailInfo in that order, so name
// is column 1 in its rows but column 3 here, counting the key field as 0. Indexes for the one do
// not fit the other.
const Field definition_phoneContact[] = {
    Field(sql::FIELD_KEY),
    Field("luid", sql::type_text, flag_none),
    Field("primaryProfileID", sql::type_text, flag_none),
    Field("name", sql::type_text, flag_none),
    Field("detailInfo", sql::type_text, flag_none),
    Field("phoneticize", sql::type_text, flag_none),
    Field("PYJC", sql::type_text, flag_none),
    Field("userdata", sql::type_text, flag_none),
    Field("tag", sql::type_int, flag_none),
    Field(sql::DEFINITION_END),
};

// The time column is called datatime here, not datetime as in message, so SQL cannot be carried
// over unchanged.
const Field definition_presence[] = {
    Field(sql::FIELD_KEY),
    Field("jid", sql::type_text, flag_none),
    Field("presence", sql::type_int, flag_none),
    Field("datatime", sql::type_time, flag_none),
    Field(sql::DEFINITION_END),
};

// recvtime may be null while datetime is required, so ordering by recvtime needs care: SQLite puts
// nulls first when sorting upwards. orgid is text here.
const Field definition_reliablenotice[] = {
    Field(sql::FIELD_KEY),
    Field("remoteid", sql::type_text, flag_not_null),
    Field("from_username", sql::type_text, flag_not_null),
    Field("sequence", sql::type_int, flag_not_null),
    Field("datetime", sql::type_time, flag_not_null),
    Field("title", sql::type_text, flag_not_null),
    Field("content", sql::type_text, flag_not_null),
    Field("state", sql::type_int, flag_not_null),
    Field("recvtime", sql::type_time, flag_none),
    Field("orgid", sql::type_text, flag_not_null),
    Field("strReserved", sql::type_text, flag_none),
    Field("nReserved", sql::type_int, flag_none),
    Field(sql::DEFINITION_END),
};

// A notice can have many rows, one for each recvid, and each row has its own state apart from the
// one in reliablenotice. The table name is spelled this way in the database too.
const Field definition_noticereciever[] = {
    Field(sql::FIELD_KEY),
    Field("noticeid", sql::type_text, flag_not_null),
    Field("orgid", sql::type_text, flag_not_null),
    Field("recvid", sql::type_text, flag_not_null),
    Field("recvidtype", sql::type_int, flag_not_null),
    Field("state", sql::type_int, flag_not_null),
    Field(sql::DEFINITION_END),
};

// CServicesStore fills this table through WriteKeyValue, so the url and the local path must stay
// the first two columns after the key field. localUrl may be null.
const Field definition_service_icon[] = {
    Field(sql::FIELD_KEY),
    Field("iconUrl", sql::type_text, flag_not_null),
    Field("localUrl", sql::type_text, flag_none),
    Field(sql::DEFINITION_END),
};

// serviceID must stay directly after the key field, because AddOrUpdateServiceInfo passes its
// place as the number 1.
const Field definition_service_info[] = {
    Field(sql::FIELD_KEY),
    Field("serviceID", sql::type_text, flag_not_null),
    Field("serviceName", sql::type_text, flag_not_null),
    Field("forwardUrl", sql::type_text, flag_not_null),
    Field("iconUrl", sql::type_text, flag_not_null),
    Field("sortIndex", sql::type_int, flag_not_null),
    Field("remark", sql::type_text, flag_none),
    Field(sql::DEFINITION_END),
};

// location is text here, so "021" and "21" are two rows with intervals of their own. It must stay
// column 1 for AddOrUpdateServiceAd.
const Field definition_service_ad[] = {
    Field(sql::FIELD_KEY),
    Field("location", sql::type_text, flag_not_null),
    Field("intervalTime", sql::type_int, flag_none),
    Field(sql::DEFINITION_END),
};

// location is an integer here, unlike in service_ad: "021" and "21" both become 21 and share their
// pictures. adPicId must stay column 1 for AddOrUpdateServiceAdPic.
const Field definition_service_ad_pic[] = {
    Field(sql::FIELD_KEY),
    Field("adPicId", sql::type_text, flag_not_null),
    Field("adUrl", sql::type_text, flag_not_null),
    Field("forwardUrl", sql::type_text, flag_not_null),
    Field("sortIndex", sql::type_int, flag_not_null),
    Field("location", sql::type_int, flag_not_null),
    Field(sql::DEFINITION_END),
};

// jid is the peer by which CSessionsStore finds a row. No rule against duplicates is declared, so
// that store looks for a row before it adds one. weight may be null, and SQLite sorts null below
// 0, so such a session comes after the others in a descending list. SQL in that store names
// several columns directly, among them unreadcount, atfromjid, natmsgseq and msgstatus, which have
// to be renamed together with these.
const Field definition_session[] = {
    Field(sql::FIELD_KEY),
    Field("jid", sql::type_text, flag_not_null),
    Field("lastmsgid", sql::type_int, flag_not_null),
    Field("stanzaid", sql::type_text, flag_none),
    Field("from_id", sql::type_text, flag_not_null),
    Field("to_id", sql::type_text, flag_not_null),
    Field("title", sql::type_text, flag_none),
    Field("msgstatus", sql::type_int, flag_not_null),
    Field("msgtype", sql::type_int, flag_not_null),
    Field("contenttype", sql::type_int, flag_not_null),
    Field("content", sql::type_text, flag_not_null),
    Field("time", sql::type_time, flag_not_null),
    Field("unreadcount", sql::type_int, flag_not_null),
    Field("atfromjid", sql::type_text, flag_none),
    Field("natmsgseq", sql::type_int, flag_none),
    Field("draft", sql::type_text, flag_none),
    Field("drafttime", sql::type_time, flag_none),
    Field("weight", sql::type_int, flag_none),
    Field("orgid", sql::type_text, flag_none),
    Field("strreserved1", sql::type_text, flag_none),
    Field("strreserved2", sql::type_text, flag_none),
    Field("nreserved", sql::type_int, flag_none),
    Field(sql::DEFINITION_END),
};

// A new array must be entered here as well, or code that walks this list will not know the table.
// The name given here has to be the one the stores and their SQL use.
const std::vector<stTableDefinition>& AllTableDefinitions() {
    // Built on the first call, which C++ guards against two threads at once, and then kept until
    // the program ends, so callers may hold on to the reference. Entries point to the arrays above
    // and do not copy them. The file name decides where a table is looked for: phoneticize,
    // defaultavatar and updateTime live outside the file that the other tables share. The spelling
    // defaultAvator.db is part of that name, and another spelling would mean another file.
    static const std::vector<stTableDefinition> all = {
        {"etag", "Veltis.db", definition_etag},
        {"urllocalpath", "Veltis.db", definition_urllocalpath},
        {"phoneticize", "phoneticize.db", definition_phoneticize},
        {"defaultavatar", "defaultAvator.db", definition_defaultavatar},
        {"updateTime", "defaultAvator.db", definition_updateTime},
        {"friends", "Veltis.db", definition_friends},
        {"message", "Veltis.db", definition_message},
        {"moments", "Veltis.db", definition_moments},
        {"momentComment", "Veltis.db", definition_momentComment},
        {"momentLike", "Veltis.db", definition_momentLike},
        {"moments_message", "Veltis.db", definition_moments_message},
        {"tavlo_school", "Veltis.db", definition_tavlo_school},
        {"tavlo_class", "Veltis.db", definition_tavlo_class},
        {"tavlo_member", "Veltis.db", definition_tavlo_member},
        {"mucroom", "Veltis.db", definition_mucroom},
        {"mucroommember", "Veltis.db", definition_mucroommember},
        {"org_dept", "Veltis.db", definition_org_dept},
        {"member_profile", "Veltis.db", definition_member_profile},
        {"org_member_department", "Veltis.db", definition_org_member_department},
        {"org_member_Org", "Veltis.db", definition_org_member_Org},
        {"organization", "Veltis.db", definition_organization},
        {"org_isVeltiser", "Veltis.db", definition_org_isVeltiser},
        {"phoneContact", "Veltis.db", definition_phoneContact},
        {"presence", "Veltis.db", definition_presence},
        {"reliablenotice", "Veltis.db", definition_reliablenotice},
        {"noticereciever", "Veltis.db", definition_noticereciever},
        {"service_icon", "Veltis.db", definition_service_icon},
        {"service_info", "Veltis.db", definition_service_info},
        {"service_ad", "Veltis.db", definition_service_ad},
        {"service_ad_pic", "Veltis.db", definition_service_ad_pic},
        {"session", "Veltis.db", definition_session},
    };
    return all;
}
