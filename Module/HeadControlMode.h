#ifndef MODULE_HEADCONTROLMODE_H
#define MODULE_HEADCONTROLMODE_H

// Head-control mode handed to the head control; it carries no settings yet.
class HeadControlMode
{
};

#endif
