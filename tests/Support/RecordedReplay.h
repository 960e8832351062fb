#ifndef TESTS_SUPPORT_RECORDEDREPLAY_H
#define TESTS_SUPPORT_RECORDEDREPLAY_H

#include <string>
#include <utility>
#include <vector>

// One perception message of a recorded game and the player's answer to it.
struct Exchange
{
    std::string perception;
    std::string reply;
};

// The perception messages of a recording in tests/fixtures/, comment lines left out.
std::vector<std::string> recordedMessages(const std::string& name);

// Plays recorded real-server messages to the player through the loopback
// test server, one message per cycle after the scene request and the three
// registrations (each checked against expectedRegistration), and collects
// what the player answers to each message of the cycle loop. Failures are
// reported to the running test. `replacements` change the player's
// configuration as for PlayerProcess.
std::vector<Exchange> replay(const std::vector<std::string>& messages, const std::vector<std::string>& args,
                             const std::string& expectedRegistration,
                             const std::vector<std::pair<std::string, std::string>>& replacements = {});

#endif
