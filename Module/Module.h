#ifndef MODULE_MODULE_H
#define MODULE_MODULE_H

#include <string>

// A solution of a module: one interchangeable way of doing the module's job.
class Module
{
public:
    // This cycle's work.
    virtual void execute() = 0;
    // The text command produced by the last execute().
    virtual std::string GetActionCommand() = 0;
    virtual ~Module() = default;
};

#endif
