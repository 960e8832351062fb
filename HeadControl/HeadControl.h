/*
 * Joins the module base with the head control interfaces, which the constructor copies into its
 * own base.
 */
#ifndef HEADCONTROL_HEADCONTROL_H
#define HEADCONTROL_HEADCONTROL_H

#include "Module/HeadControlInterfaces.h"
#include "Module/Module.h"

// Decides where the head looks.
class HeadControl : public Module, public HeadControlInterfaces
{
public:
    explicit HeadControl(const HeadControlInterfaces& interfaces) : HeadControlInterfaces(interfaces) {}
};

#endif
