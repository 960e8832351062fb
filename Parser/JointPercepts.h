#ifndef PARSER_JOINTPERCEPTS_H
#define PARSER_JOINTPERCEPTS_H

#include <string>

// Where hinge-joint percepts go: the joint-name table of the NAO and the
// latest angle of every joint, by joint id (1..23).
class JointPercepts
{
public:
    static const int JOINT_MIN = 1;
    static const int JOINT_MAX = 23;

    // Joint id of a perceptor name, or 0 for a name outside the table
    // (reported to "ParserLog").
    static int checkJointIDMap(const std::string& name);
    static void setHingeJointAngle(int id, float angleDeg);
    // Latest angle in degrees; 0 before the first percept.
    static float hingeJointAngle(int id);
};

#endif
