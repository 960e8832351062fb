#ifndef ACTION_GETUPSET_H
#define ACTION_GETUPSET_H

#include <cstdint>
#include <string>
#include <vector>

class XMLParser;

// A getup as configuration (/Vorant/Getup/Sets/<name>/): a key-frame
// sequence from the belly, one from the back and one that rolls the robot
// off its side. A sequence is a table with a column per key frame: the
// frame's duration in cycles (`Cycles`), the fastest any joint may turn in
// it (`Speed`, degrees per second) and a row per body joint, named by its
// effector ("lae1" ... "rle6"), holding its target angle (degrees). Each
// cycle a joint turns toward its target at `Gain` times its error, at most
// at the frame's speed; a frame ends when its cycles are over, whatever
// the joints have reached.
class GetupSet
{
public:
    enum Sequence
    {
        SEQUENCE_BELLY,
        SEQUENCE_BACK,
        SEQUENCE_SIDE,
        SEQUENCE_COUNT
    };

    // The body joints a frame drives: ids 4 (lae1) to 23 (rle6).
    static const int FIRST_JOINT = 4;
    static const int JOINTS = 20;

    struct Frame
    {
        int32_t cycles;
        float speed;
        float targets[JOINTS];
    };

    // Element name of each sequence: "Belly", "Back", "Side".
    static const char* const SEQUENCE_NAMES[SEQUENCE_COUNT];

    // Reads set `name`. False, with `error` saying which value is wrong,
    // when the name is not letters, digits and '_', a row does not hold one
    // number per frame, or a value lies outside its range; this set is then
    // unchanged. A missing key ends the process like every other missing
    // configuration value.
    bool Read(XMLParser& parser, const std::string& name, std::string& error);

    // The set robot type `type` (0 to 4) gets up with:
    // /Vorant/Getup/Types/Type<type> names it. False, with `error`, as Read;
    // `name` is the set's name.
    bool ReadForType(XMLParser& parser, int type, std::string& name, std::string& error);

    float mGain = 0.0f; // per second
    std::vector<Frame> mSequences[SEQUENCE_COUNT];
};

#endif
