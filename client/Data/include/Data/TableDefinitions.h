// Column definitions of the local store's tables: the key field, the columns in order, the end
// marker. Column n of a table is index n of its definition.
#pragma once

#include <vector>

#include "sql/Field.h"

extern const sql::Field definition_etag[];
extern const sql::Field definition_urllocalpath[];
extern const sql::Field definition_phoneticize[];
extern const sql::Field definition_defaultavatar[];
extern const sql::Field definition_updateTime[];
extern const sql::Field definition_friends[];
extern const sql::Field definition_message[];
extern const sql::Field definition_moments[];
extern const sql::Field definition_momentComment[];
extern const sql::Field definition_momentLike[];
extern const sql::Field definition_moments_message[];
extern const sql::Field definition_tavlo_school[];
extern const sql::Field definition_tavlo_class[];
extern const sql::Field definition_tavlo_member[];
extern const sql::Field definition_mucroom[];
extern const sql::Field definition_mucroommember[];
extern const sql::Field definition_org_dept[];
extern const sql::Field definition_member_profile[];
extern const sql::Field definition_org_member_department[];
extern const sql::Field definition_org_member_Org[];
extern const sql::Field definition_organization[];
extern const sql::Field definition_org_isVeltiser[];
extern const sql::Field definition_phoneContact[];
extern const sql::Field definition_presence[];
extern const sql::Field definition_reliablenotice[];
extern const sql::Field definition_noticereciever[];
extern const sql::Field definition_service_icon[];
extern const sql::Field definition_service_info[];
extern const sql::Field definition_service_ad[];
extern const sql::Field definition_service_ad_pic[];
extern const sql::Field definition_session[];

// One table: its name, the file that holds it and its definition.
struct stTableDefinition {
    const char* name;
    const char* file;
    const sql::Field* definition;
};

// The tables in the order of their definitions.
const std::vector<stTableDefinition>& AllTableDefinitions();
