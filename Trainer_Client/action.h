#ifndef TRAINER_CLIENT_ACTION_H
#define TRAINER_CLIENT_ACTION_H

#include "Trainer_Client/state.h"
#include <istream>
#include <ostream>
#include <string>
#include <vector>

// A scripted motion from the trainer: key poses played in order, continuing
// at state `repeat` after the last one.
//
// Text format (whitespace-separated, ended by '#'):
//   name
//   number-of-states repeat
//   per state: min_time arr, then 20 angles, 20 gains, 20 precisions and
//   20 importance flags (0 or 1)
//   #
class action
{
public:
    // Reads one action; the action changes only when the whole text up to
    // its '#' was read.
    bool load(std::istream& in);
    // Writes the text format; names are written as one word.
    void save(std::ostream& out) const;

    int repeat = 0;
    std::string name = "_";
    std::vector<state> states;
};

#endif
