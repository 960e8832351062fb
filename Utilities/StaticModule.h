#ifndef UTILITIES_STATICMODULE_H
#define UTILITIES_STATICMODULE_H

#include "Utilities/Assertion.h"

// Reports a misused singleton the way a failed assert(0) does, naming the
// holder's file and the line of the check, then aborts.
#define STATICMODULE_FAIL(line) failAssertion("0", "Utilities/StaticModule", line, __PRETTY_FUNCTION__)

// Holder of a process-wide singleton. The instance is created once by init()
// and lives until the process ends.
template <class T>
class StaticModule
{
public:
    static void init()
    {
        if (s_instance != nullptr)
            STATICMODULE_FAIL(17);
        s_instance = new T();
    }

    static T& getInstance()
    {
        if (s_instance == nullptr)
            STATICMODULE_FAIL(28);
        return *s_instance;
    }

    static T* getInstancePtr()
    {
        if (s_instance == nullptr)
            STATICMODULE_FAIL(40);
        return s_instance;
    }

    static bool exists() { return s_instance != nullptr; }

private:
    static T* s_instance;
};

template <class T> T* StaticModule<T>::s_instance = nullptr;

#endif
