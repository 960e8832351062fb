#ifndef ROBOTMODEL_LINKROUTE_H
#define ROBOTMODEL_LINKROUTE_H

#include "Utilities/Assertion.h"

// Link ids from the first link below the root down to an end link. Fixed
// capacity so that the inverse kinematics runs without heap allocation.
class LinkRoute
{
public:
    enum { LR_CAPACITY = 32 };

    void push_back(int id)
    {
        if (mSize >= LR_CAPACITY)
            failAssertion("mSize < LR_CAPACITY", __FILE__, __LINE__, __PRETTY_FUNCTION__);
        mIds[mSize++] = id;
    }
    int size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    int operator[](int i) const { return mIds[i]; }
    int back() const { return mIds[mSize - 1]; }
    const int* begin() const { return mIds; }
    const int* end() const { return mIds + mSize; }

private:
    int mIds[LR_CAPACITY] = {};
    int mSize = 0;
};

#endif
