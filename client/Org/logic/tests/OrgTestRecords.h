// Records the organisation page's tests build: a department link of a membership.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Records/OrgRecords.h"

namespace orgtest {

// A link of the organisation's member to a department (type 0: listed first) with its path.
inline std::shared_ptr<stMemberDept> DeptLink(int64_t orgId, int type, const std::string& path) {
    auto link = std::make_shared<stMemberDept>();
    link->orgid = orgId;
    link->deptType = type;
    link->pathName = path;
    return link;
}

}  // namespace orgtest
