/*
 * Turns debugger text made of s-expressions into waypoints, joystick values, a destination or
 * obstacles. parseDebugMsg cuts the text into expressions and picks a handler by the first letter
 * of the leading word. The handlers share forEachList, which feeds them the numbers of each
 * complete list up to the (NULL) marker. Without a usable list a handler leaves the stored state
 * as it was.
 */
#include "BehaviorControl/DebugMsgParser.h"

#include "Utilities/Logger.h"
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace
{
void report(const std::string& text)
{
    std::cout << text << std::endl;
    Logger()["DebugLog"] << text << std::endl;
}

// What a command's lists held.
struct ListsRead
{
    bool usable = false;   // a list of numbers or the end marker
    bool sawEnd = false;   // the (NULL) end marker
};

bool isEndMarker(const sexp_t* list)
{
    const sexp_t* first = list->ty == SEXP_LIST ? list->list : nullptr;
    return first != nullptr && first->ty == SEXP_VALUE && std::strcmp(first->val, "NULL") == 0;
}

// Reads `count` numbers from the list; false when it is not a list, holds
// fewer numbers or a number is not finite. Text that is no number reads as 0.
bool readNumbers(const sexp_t* list, float* values, int count)
{
    if (list->ty != SEXP_LIST)
        return false;
    const sexp_t* atom = list->list;
    // Numbers beyond count are ignored: (1 2 3) read for two gives 1 and 2. After a failure the
    // array may be partly filled, so the caller must not use it.
    for (int i = 0; i < count; ++i, atom = atom->next)
    {
        if (atom == nullptr || atom->ty != SEXP_VALUE)
            return false;
        values[i] = static_cast<float>(std::atof(atom->val));
        if (!std::isfinite(values[i]))
            return false;
    }
    return true;
}

// Calls `use` with the numbers of every complete list up to the end marker.
template <int COUNT, typename Use>
ListsRead forEachList(const sexp_t* lists, char command, Use use)
{
    ListsRead read;
    // A bad list is reported and skipped without stopping the rest: (w (1 2) (3) (4 5)) gives two
    // points. Whatever follows the end marker is not read.
    for (const sexp_t* list = lists; list != nullptr; list = list->next)
    {
        if (isEndMarker(list))
        {
            read.usable = read.sawEnd = true;
            break;
        }
        float values[COUNT];
        if (readNumbers(list, values, COUNT))
        {
            use(values);
            read.usable = true;
        }
        else
            report(std::string("DebugMsgParser::parseDebugMsg-->Incomplete list in command ") + command + " ignored");
    }
    if (!read.usable)
        report(std::string("DebugMsgParser::parseDebugMsg-->Command ") + command + " has no usable list; nothing changed");
    return read;
}
} // namespace

void DebugMsgParser::parseDebugMsg(const std::string& text)
{
    // The library parses in place and wants a writable, terminated buffer.
    mBuffer.assign(text.begin(), text.end());
    mBuffer.push_back('\0');
    pcont_t* continuation = init_continuation(mBuffer.data());
    if (continuation == nullptr)
        return;
    // The continuation remembers the read position, so the same call yields the next expression
    // until none is complete. The size leaves out the added terminator.
    for (sexp_t* expression = iparse_sexp(mBuffer.data(), text.size(), continuation); expression != nullptr;
         expression = iparse_sexp(mBuffer.data(), text.size(), continuation))
    {
        const sexp_t* word = expression->ty == SEXP_LIST ? expression->list : nullptr;
        if (word != nullptr && word->ty == SEXP_VALUE)
            switch (word->val[0])
            {
            case 'w':
                parseWayPoint(word->next);
                break;
            case 'j':
                parseJoyStick(word->next);
                break;
            case 'd':
                parseDestination(word->next);
                break;
            case 'o':
                parseObstacle(word->next);
                break;
            case 'm':
                break;
            default:
                report("DebugMsgParser::parseDebugMsg-->Invalid command");
            }
        // The handlers have copied the numbers out by now, so nothing points into the freed tree.
        destroy_sexp(expression);
    }
    // Open brackets remain at the end of the text. Expressions completed before them have already
    // taken effect.
    if (continuation->depth != 0)
        report("DebugMsgParser::parseDebugMsg-->Unfinished expression ignored");
    destroy_continuation(continuation);
}

bool DebugMsgParser::parseWayPoint(const sexp_t* lists)
{
    // Collected apart and swapped in, so new points replace the old ones. (w (NULL)) is usable
    // with no points: it empties the list and still selects CT_WAY_POINTS.
    std::vector<DebugWayPoint> points;
    if (!forEachList<2>(lists, 'w', [&](const float* v) { points.emplace_back(Vector2f(v[0], v[1])); }).usable)
        return false;
    mWayPointVect.swap(points);
    mCmdType = CT_WAY_POINTS;
    return true;
}

bool DebugMsgParser::parseJoyStick(const sexp_t* lists)
{
    // Each complete list overwrites the one before, so the last one counts.
    bool read = false;
    forEachList<3>(lists, 'j', [&](const float* v) {
        mJoyStickX = v[0];
        mJoyStickY = v[1];
        mJoyStickR = v[2];
        read = true;
    });
    // The end marker alone gives no joystick values to follow.
    if (read)
        mCmdType = CT_JOYSTICK;
    return read;
}

bool DebugMsgParser::parseDestination(const sexp_t* lists)
{
    const ListsRead read = forEachList<2>(lists, 'd', [&](const float* v) { mDestination = Vector2f(v[0], v[1]); });
    if (!read.usable)
        return false;
    if (read.sawEnd)
        mDestinationValid = false;
    mCmdType = CT_DESTINATION;
    return true;
}

bool DebugMsgParser::parseObstacle(const sexp_t* lists)
{
    std::vector<DebugObstacle> obstacles;
    if (!forEachList<3>(lists, 'o', [&](const float* v) { obstacles.emplace_back(Vector2f(v[0], v[1]), v[2]); }).usable)
        return false;
    // mCmdType is left alone, so obstacles can change while another command stays in force; (o
    // (NULL)) removes them all.
    mObstacleVect.swap(obstacles);
    return true;
}
