#ifndef TESTS_SUPPORT_JOINTCOMMANDS_H
#define TESTS_SUPPORT_JOINTCOMMANDS_H

#include <iterator>
#include <regex>
#include <string>

// Number of joint effector commands in a message, e.g. "(he1 0.25)"; a
// command whose velocity is not a plain number does not count.
inline std::size_t countJointCommands(const std::string& msg)
{
    static const std::regex joint("\\((he[12]|[lr]ae[1-4]|[lr]le[1-6]) -?[0-9.]+(e-?[0-9]+)?\\)");
    return static_cast<std::size_t>(
        std::distance(std::sregex_iterator(msg.begin(), msg.end(), joint), std::sregex_iterator()));
}

#endif
