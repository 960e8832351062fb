#ifndef PARSER_HEARINFO_H
#define PARSER_HEARINFO_H

#include <string>

// One heard say message.
struct HearInfo
{
    float time = 0.0f;         // game time of the message
    std::string team;          // speaker's team; empty when the server does not send it
    std::string sender;        // "self" for the own message, "others" otherwise
    float direction = 0.0f;    // direction to the speaker, degrees; -1000 for the own message
    std::string message;
};

#endif
