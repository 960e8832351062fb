#ifndef MODULE_JOINTARRAY_H
#define MODULE_JOINTARRAY_H

#include <memory>

// Per-joint values indexed by joint id, shared by the action control and its
// engines: every copy refers to the same buffer.
typedef std::shared_ptr<float[]> JointArray;

#endif
