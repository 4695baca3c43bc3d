// A job the module hands to the host's worker pool (IAccountClient::AddJob). The pool runs
// callback(argument) on one of its threads, then deletes the argument and the job.
#pragma once

#include <string>

#include "tallyra/CommonData.h"

struct AccountJob {
    using Callback = int (*)(Tallyra::CommonData* argument);

    AccountJob(Callback cb, Tallyra::CommonData* arg) : callback(cb), argument(arg) {}
    ~AccountJob() { delete argument; }
    AccountJob(const AccountJob&) = delete;
    AccountJob& operator=(const AccountJob&) = delete;

    Callback callback = nullptr;
    Tallyra::CommonData* argument = nullptr;  // owned
    int flag = 1;
    std::string name;
};
