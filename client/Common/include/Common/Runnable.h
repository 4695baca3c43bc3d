// Work that runs on a Thread of its own.
#pragma once

class Runnable {
public:
    virtual ~Runnable() = default;
    virtual void Run() = 0;
};
