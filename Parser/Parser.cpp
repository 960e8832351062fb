/*
 * Reads the simulation server's S-expression messages and writes what they say into the world
 * model and the robot's joint senses. parseAll walks the top-level expressions, and dispatch picks
 * a handler for each by the first letters of its name. The handlers receive the elements after the
 * name, step through them by their next links and skip what they cannot read, so one bad entry
 * does not cost the others. Vision goes through further levels: object, then player, then limb,
 * each ending in storePolar or storeLine. The expressions live only while they are being handled.
 */
#include "Parser/Parser.h"

#include "Parser/HearInfo.h"
#include "RobotModel/Nao.h"
#include "Utilities/Logger.h"
#include "Utilities/StaticModule.h"
#include "WorldModel/WorldModel.h"
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
const char* const STARS = "***************************************";
// Times beyond this are not a simulation clock; they would overflow the
// log-cycle number.
const float MAX_TIME = 1.0e9f;

// Element access that never follows a missing link: a list where an atom
// is expected, or the reverse, reads as absent.
const char* atomText(const sexp_t* element)
{
    if (element == nullptr || element->ty != SEXP_VALUE)
        return nullptr;
    return element->val;
}

// Null for a null element or an atom too, so the accessors below can be chained without checks in
// between.
const sexp_t* firstOf(const sexp_t* element)
{
    return element != nullptr && element->ty == SEXP_LIST ? element->list : nullptr;
}

// The name of an item "(name value ...)", or null.
const char* itemName(const sexp_t* item)
{
    return atomText(firstOf(item));
}

// For "(pol 1 2 3)" this is the atom 1, whose next links lead to 2 and 3.
const sexp_t* itemValues(const sexp_t* item)
{
    const sexp_t* first = firstOf(item);
    return first != nullptr ? first->next : nullptr;
}

const char* itemValueText(const sexp_t* item)
{
    return atomText(itemValues(item));
}

// For the trace: a missing text logs as nothing.
const char* orEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

// False for a null text, so callers can pass itemName() directly.
bool startsWith(const char* text, const char* prefix)
{
    return text != nullptr && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool startsWith(const char* text, char first)
{
    return text != nullptr && text[0] == first;
}

// Numbers of at most seven digits without an exponent ("-12.34", the
// server's form), converted with the same result as from_chars: the
// digits make an integer below 2^24 and the power of ten is at most 10^7,
// both exact in a float, so the one division rounds correctly. False for
// any other text.
bool toShortDecimal(const char* text, float& value)
{
    const int MAX_DIGITS = 7;
    static const float POWERS_OF_TEN[MAX_DIGITS + 1] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
    const bool negative = *text == '-';
    const char* at = negative ? text + 1 : text;
    std::int32_t digits = 0;
    int count = 0;
    // -1 until a point is seen, then the number of digits after it.
    int decimals = -1;
    for (;; ++at)
    {
        if (*at >= '0' && *at <= '9')
        {
            // Leading zeros count as digits too, so a long run of them also goes to the slower
            // path.
            if (++count > MAX_DIGITS)
                return false;
            digits = digits * 10 + (*at - '0');
            if (decimals >= 0)
                ++decimals;
        }
        else if (*at == '.' && decimals < 0 && count > 0)
            decimals = 0;
        else
            break;
    }
    // Leftover text, no digits, or a point with nothing after it: left to from_chars to judge.
    if (*at != '\0' || count == 0 || decimals == 0)
        return false;
    // For "-12.34", digits is 1234 and decimals 2: 1234 / 100 = 12.34, negated below.
    value = static_cast<float>(digits) / POWERS_OF_TEN[decimals > 0 ? decimals : 0];
    if (negative)
        value = -value;
    return true;
}

// The whole text as a finite number; anything else is not a number.
bool toFloat(const char* text, float& value)
{
    if (text == nullptr)
        return false;
    // from_chars accepts a minus sign but no plus.
    if (*text == '+')
        ++text;
    // A quick path for the usual numbers; its false only means "not this form", so the general
    // conversion follows.
    if (toShortDecimal(text, value))
        return true;
    const char* end = text + std::strlen(text);
    const auto result = std::from_chars(text, end, value);
    // from_chars stops quietly at the first character that does not fit and also reads "inf" and
    // "nan", hence the tests for the end and for a finite value.
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

// The whole text must be an integer that fits: "7" is read, "7.0" is refused.
bool toInt(const char* text, int& value)
{
    if (text == nullptr)
        return false;
    if (*text == '+')
        ++text;
    const char* end = text + std::strlen(text);
    const auto result = std::from_chars(text, end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// Reads `count` numbers from consecutive atoms; false when an atom is
// missing, is a list or is not a number.
bool readFloats(const sexp_t* element, float* values, int count)
{
    // The step to the next element runs only after a successful read, so it never follows null.
    // Values read before a failure stay written; callers must use the array only on true.
    for (int i = 0; i < count; ++i, element = element->next)
        if (element == nullptr || !toFloat(atomText(element), values[i]))
            return false;
    return true;
}

// Needs three numbers; further atoms are ignored.
bool readVector(const sexp_t* item, float (&values)[3])
{
    return readFloats(itemValues(item), values, 3);
}

// Flags and goal posts are stored as the left team sees them: a right-side
// agent swaps L/R (third character) and 1/2 (second character).
std::string mirroredLandmark(std::string name, LogStream& log)
{
    // "F1L" becomes "F2R". The two swaps are independent: a name that fails one test is logged but
    // may still be changed by the other.
    if (name.size() > 2 && (name[2] == 'L' || name[2] == 'R'))
        name[2] = name[2] == 'L' ? 'R' : 'L';
    else
        log << "Unknow Flag or Goal(L or R)" << std::endl;
    if (name.size() > 1 && (name[1] == '1' || name[1] == '2'))
        name[1] = name[1] == '1' ? '2' : '1';
    else
        log << "Unknow Flag or Goal(1 or 2)" << std::endl;
    return name;
}

// Body-part names: "head", "llowerarm", "rlowerarm", "lfoot", "rfoot".
bool isLimbName(const char* part)
{
    // Only the first letter is tested, so this is a coarse filter. It must pass before limbSuffix,
    // which reads the name without a null check.
    return startsWith(part, 'h') || startsWith(part, 'l') || startsWith(part, 'r');
}

// Object-name suffix of a body part; empty for an 'l' or 'r' part that is
// neither arm nor foot.
const char* limbSuffix(const char* part)
{
    if (part[0] == 'h')
        return "HEAD";
    const bool left = part[0] == 'l';
    // The second letter tells arm from foot: "llowerarm" gives LEFTARM, "rfoot" gives RIGHTFOOT.
    // For a one-letter name it is the terminator and matches neither.
    if (part[1] == 'l')
        return left ? "LEFTARM" : "RIGHTARM";
    if (part[1] == 'f')
        return left ? "LEFTFOOT" : "RIGHTFOOT";
    return "";
}
}

Parser::Parser() : mWorld(nullptr), mOppTeamNameSet(false), mLog(&Logger()["ParserLog"])
{
    // A library-wide setting, not one of this parser: atom buffers start at 10 bytes and grow by
    // 512.
    set_parser_buffer_params(10, 512);
}

Parser::Parser(WorldModel& world) : Parser()
{
    mWorld = &world;
}

// The world given at construction, or else the process-wide one.
WorldModel& Parser::world()
{
    return mWorld != nullptr ? *mWorld : StaticModule<WorldModel>::getInstance();
}

// Hands each top-level expression to `handle` and frees it afterwards, so a handler must copy
// whatever it keeps. False means malformed or cut text, but the expressions before that point have
// already been handled. mBuffer is reused by each call, so a handler must not call this again:
// that would overwrite the text being parsed.
template <typename Handler> bool Parser::forEachExpression(const std::string& text, Handler handle)
{
    // The library parses in place and wants a writable, terminated buffer.
    mBuffer.assign(text.begin(), text.end());
    mBuffer.push_back('\0');
    char* buffer = mBuffer.data();
    pcont_t* continuation = init_continuation(buffer);
    if (continuation == nullptr)
        return false;
    sexp_t* expression = iparse_sexp(buffer, text.size(), continuation);
    // The continuation remembers the position in the buffer, so repeated calls with the same
    // arguments deliver the following expressions until null.
    while (expression != nullptr)
    {
        handle(expression);
        destroy_sexp(expression);
        expression = iparse_sexp(buffer, text.size(), continuation);
    }
    // Running out of text is reported as "incomplete" even after a last
    // complete expression; only an open list means the text was cut.
    const bool complete = (continuation->error == SEXP_ERR_OK || continuation->error == SEXP_ERR_INCOMPLETE)
                          && continuation->depth == 0;
    // Only after error and depth have been read from it.
    destroy_continuation(continuation);
    return complete;
}

// False reports an unknown name or a damaged message, not that nothing was applied: every
// recognised expression has taken effect by then.
bool Parser::parseAll(const std::string& message)
{
    mLog = &Logger()["ParserLog"];
    log() << STARS << "the beginning of parser" << STARS << std::endl;
    bool allRecognised = true;
    const bool complete = forEachExpression(message, [&](const sexp_t* expression) {
        // An expression without a leading atom has no name; it is passed over without a warning
        // and does not affect the result.
        const char* name = itemName(expression);
        if (name != nullptr && !dispatch(name, itemValues(expression)))
        {
            // Later perceptors are still applied: one this player does not
            // know must not cost it the rest of the cycle.
            log() << "[Parser Warning]received unknown data: " << name << std::endl;
            allRecognised = false;
        }
    });
    if (!complete)
        log() << "[Parser Warning]incomplete or malformed message" << std::endl;
    if (!allRecognised || !complete)
        return false;
    log() << STARS << "[Parser]successfully parse one message form server" << STARS << std::endl;
    return true;
}

// The result says only whether the name's first letter is known. Handlers that fail on their
// contents, such as parseHingeJoint, still count as recognised. Case matters: 'H' is a hinge
// joint, 'h' a heard message.
bool Parser::dispatch(const char* name, const sexp_t* item)
{
    switch (name[0])
    {
    case 't':
        log() << "parse time" << std::endl;
        parseTime(item);
        return true;
    case 'G':
        if (name[1] == 'S')
        {
            log() << "parse GS" << std::endl;
            parseGameState(item);
        }
        else if (name[1] == 'Y')
        {
            log() << "parse GYR" << std::endl;
            parseGyro(item);
        }
        // Other names in 'G' are accepted without any effect.
        return true;
    case 'A':
        log() << "parse Accelerometer" << std::endl;
        parseAccelerometer(item);
        return true;
    case 'H':
        log() << "parse HJ" << std::endl;
        parseHingeJoint(item);
        return true;
    case 'U':
        log() << "parse UJ" << std::endl;
        parseUniversalJoint(item);
        return true;
    case 'F':
        log() << "parse FRP" << std::endl;
        parseFRP(item);
        return true;
    case 'S':
        log() << "parse Vision" << std::endl;
        parseVision(item);
        return true;
    case 'h':
        log() << "parse Hear Information: " << std::endl;
        parseHear(item);
        return true;
    default:
        return false;
    }
}

void Parser::parseTime(const sexp_t* item)
{
    for (; item != nullptr; item = item->next)
    {
        float time = 0.0f;
        // The magnitude limit must hold before the cast to long below; an entry that fails leaves
        // the clock unchanged.
        if (!startsWith(itemName(item), 'n') || !toFloat(itemValueText(item), time) || std::fabs(time) > MAX_TIME)
            continue;
        // Cycles of 10 ms. The added millisecond absorbs float rounding: 0.06f is slightly less
        // than 0.06 and would give 5.99..., cut to 5; with it the result is 6.09..., cut to 6.
        const long cycle = static_cast<long>((static_cast<double>(time) * 1000.0 + 1.0) / 10.0);
        Logger()["MainLog"].newCycle(cycle);
        log().newCycle(cycle);
        log() << orEmpty(itemValueText(item)) << std::endl;
        world().setMySimTime(time);
    }
}

void Parser::parseGameState(const sexp_t* item)
{
    FieldInfo& field = *world().getFieldInfo();
    for (; item != nullptr; item = item->next)
    {
        const char* name = itemName(item);
        const char* value = itemValueText(item);
        // Entries without a name or a text value are skipped, so the branches below can use both
        // freely.
        if (name == nullptr || value == nullptr)
            continue;
        float number = 0.0f;
        int unum = 0;
        // Tested before the plain 't', which matches "te" names as well; a numeric team value
        // would otherwise be stored as game time.
        if (startsWith(name, "te"))
            applyTeamSide(value);
        else if (name[0] == 't' && toFloat(value, number))
        {
            field.mGameTime = number;
            log() << value << std::endl;
        }
        else if (name[0] == 'u' && toInt(value, unum))
        {
            log() << value << std::endl;
            Self& self = *world().getSelf();
            // The number is taken once: 0 means not yet assigned, and later or out-of-range values
            // are ignored.
            if (self.GetUnum() == 0 && unum >= 1 && unum <= PLAYERS_PER_TEAM)
                self.setUnum(unum);
        }
        else if (name[0] == 'p')
            applyPlayMode(value);
    }
}

void Parser::applyTeamSide(const char* side)
{
    FieldInfo& field = *world().getFieldInfo();
    log() << side << std::endl;
    // The first side received stays for good. An unknown side leaves TI_NONE, so a later message
    // can still set it.
    if (field.mTeamIndex != TI_NONE)
        return;
    if (std::strcmp(side, "left") == 0)
        field.mTeamIndex = TI_LEFT;
    else if (std::strcmp(side, "right") == 0)
        field.mTeamIndex = TI_RIGHT;
    else
        log() << "(WorldModel) received TeamIndex TI_NONE\n";
    // Called once the index is assigned. The side also decides in parsePosition whether landmark
    // names are mirrored.
    world().SetupVisionSenseMap();
    log() << "Our GoalCenter: " << field.mOurGoalCenter << std::endl;
}

void Parser::applyPlayMode(const char* mode)
{
    FieldInfo& field = *world().getFieldInfo();
    log() << mode << std::endl;
    const auto it = field.mPlayModeMap.find(mode);
    if (it != field.mPlayModeMap.end())
        field.mPlayMode = it->second;
    else
    {
        // An unknown mode replaces the previous one, so no outdated mode is kept.
        field.mPlayMode = PM_UNKNOWN;
        log() << "[Parser Warning]received unknown play mode: " << mode << std::endl;
    }
}

// Takes the rates from the 'r' entry. All three numbers are read before the first is stored, so a
// damaged entry leaves every axis at its previous value.
void Parser::parseGyro(const sexp_t* item)
{
    for (; item != nullptr; item = item->next)
    {
        const char* name = itemName(item);
        float rate[3];
        if (startsWith(name, 'n'))
            log() << orEmpty(itemValueText(item)) << std::endl;
        else if (startsWith(name, 'r') && readVector(item, rate))
            for (int axis = 0; axis < 3; ++axis)
            {
                world().getSelf()->setGyroAngularVel(axis, rate[axis]);
                log() << rate[axis] << std::endl;
            }
    }
}

// Works like parseGyro, with the three values in the 'a' entry.
void Parser::parseAccelerometer(const sexp_t* item)
{
    for (; item != nullptr; item = item->next)
    {
        const char* name = itemName(item);
        float acceleration[3];
        if (startsWith(name, 'n'))
            log() << orEmpty(itemValueText(item)) << std::endl;
        else if (startsWith(name, 'a') && readVector(item, acceleration))
            for (int axis = 0; axis < 3; ++axis)
            {
                world().getSelf()->setAcceleration(axis, acceleration[axis]);
                log() << acceleration[axis] << std::endl;
            }
    }
}

// Here position matters: the name entry comes first and the angle entry directly after it. On
// false the joint keeps its previous sense.
bool Parser::parseHingeJoint(const sexp_t* item)
{
    if (item == nullptr)
        return false;
    // Stays empty when the first entry is no readable name; the ID lookup then decides.
    std::string name;
    if (startsWith(itemName(item), 'n') && itemValueText(item) != nullptr)
    {
        name = itemValueText(item);
        log() << name << std::endl;
    }
    Nao& robot = StaticModule<Nao>::getInstance();
    const int id = robot.checkJointIDMap(name);
    // Leaves before the angle is looked at, so nothing is stored under the unknown ID.
    if (id == Robot::JID_UNKNOWN)
        return false;
    const sexp_t* axis = item->next;
    float angle = 0.0f;
    if (!startsWith(itemName(axis), 'a') || !toFloat(itemValueText(axis), angle))
        return false;
    log() << angle << std::endl;
    HingeJointSense sense;
    sense.angle = angle;
    robot.setHingeJointSenseMap(id, sense);
    return true;
}

// Universal joints are only logged; no value is stored.
void Parser::parseUniversalJoint(const sexp_t* item)
{
    for (; item != nullptr; item = item->next)
    {
        const char* name = itemName(item);
        const char* value = itemValueText(item);
        if (value != nullptr && (startsWith(name, 'n') || startsWith(name, "ax1") || startsWith(name, "ax2")))
            log() << value << std::endl;
    }
}

void Parser::parseFRP(const sexp_t* item)
{
    Self& self = *world().getSelf();
    // Remembered from the 'n' entry for the 'c' and 'f' entries after it, so values that arrive
    // before a name are ignored. In "(n lf) (c 0 0 0) (f 0 0 9)" both vectors go to the left foot.
    enum { NO_FOOT, LEFT_FOOT, RIGHT_FOOT } foot = NO_FOOT;
    for (; item != nullptr; item = item->next)
    {
        const char* name = itemName(item);
        float values[3];
        if (startsWith(name, 'n'))
        {
            const char* footName = itemValueText(item);
            log() << orEmpty(footName) << std::endl;
            // Only the soles fill the two feet; toe sensors ("lf1", "rf1")
            // and anything else are left out.
            foot = footName == nullptr                  ? NO_FOOT
                   : std::strcmp(footName, "lf") == 0 ? LEFT_FOOT
                   : std::strcmp(footName, "rf") == 0 ? RIGHT_FOOT
                                                      : NO_FOOT;
        }
        else if (foot != NO_FOOT && (startsWith(name, 'c') || startsWith(name, 'f')) && readVector(item, values))
        {
            const bool left = foot == LEFT_FOOT;
            // Picks one of four setters by entry letter and foot, so a single loop can store
            // either vector.
            void (Self::*set)(int, float) = name[0] == 'c' ? (left ? &Self::setLFCenterVel : &Self::setRFCenterVel)
                                                           : (left ? &Self::setLFForce : &Self::setRFForce);
            for (int axis = 0; axis < 3; ++axis)
            {
                (self.*set)(axis, values[axis]);
                log() << values[axis] << std::endl;
            }
        }
    }
}

void Parser::parseVision(const sexp_t* item)
{
    // Set even when no object follows, so it marks that a vision message came, not that something
    // was seen.
    world().VisionOn();
    log() << "mVisionOn!" << std::endl;
    for (; item != nullptr; item = item->next)
    {
        if (item->ty == SEXP_VALUE)
        {
            log() << "［parseVision］updated one object :" << orEmpty(item->val) << std::endl;
            continue;
        }
        const sexp_t* name = firstOf(item);
        // An object that cannot be stored is logged, and the loop goes on with the next.
        if (atomText(name) != nullptr && parsePosition(name))
            log() << "［parseVision］updated one object" << std::endl;
        else
            log() << "［parseVision］error " << std::endl;
    }
}

// `name` is the object's first atom; its data hang on the next links. The first letter decides the
// kind: landmarks and the ball hold one position, a player may hold several, a line holds two.
bool Parser::parsePosition(const sexp_t* name)
{
    const char* text = atomText(name);
    if (text == nullptr)
        return false;
    const sexp_t* item = name->next;
    switch (text[0])
    {
    case 'F':
    case 'G':
        // While the side is still unknown, names are stored unmirrored, as for the left team.
        if (world().getFieldInfo()->mTeamIndex == TI_RIGHT)
            return storePolar(mirroredLandmark(text, log()), item);
        return storePolar(text, item);
    case 'B':
        return storePolar(text, item);
    case 'P':
        return parsePlayer(item);
    case 'L':
        return storeLine(item);
    default:
        log() << "Unknow VisionObject" << std::endl;
        return false;
    }
}

// Stores one three-number position under an object name. The numbers are checked before the name
// is looked up, and a failure at either step leaves the stored senses untouched.
bool Parser::storePolar(const std::string& name, const sexp_t* polItem)
{
    float polar[3];
    if (!startsWith(itemName(polItem), 'p') || !readVector(polItem, polar))
        return false;
    const VisionObject object = world().setVisionObjectMap(name);
    if (object == VO_UNKNOWN)
        return false;
    log() << name << std::endl;
    log() << polar[0] << ' ' << polar[1] << ' ' << polar[2] << std::endl;
    world().setVisionSenseMap(object, polar[0], polar[1], polar[2]);
    return true;
}

// Both end points must be readable; with only one, nothing is added.
bool Parser::storeLine(const sexp_t* firstPolItem)
{
    float ends[2][3];
    const sexp_t* item = firstPolItem;
    for (auto& end : ends)
    {
        if (!startsWith(itemName(item), 'p') || !readVector(item, end))
            return false;
        // Not null here: the tests above fail on a missing item.
        item = item->next;
    }
    log() << "line" << std::endl;
    log() << ends[0][0] << ' ' << ends[0][1] << ' ' << ends[0][2] << ' ' << ends[1][0] << ' ' << ends[1][1] << ' '
          << ends[1][2] << std::endl;
    return world().addSeenLine(Vector3f(ends[0][0], ends[0][1], ends[0][2]),
                               Vector3f(ends[1][0], ends[1][1], ends[1][2]));
}

// Expects the team, an optional ID, and then either one position or a list of limbs. The parts are
// read in this order, since each step moves `item` on only past what it recognised.
bool Parser::parsePlayer(const sexp_t* item)
{
    const char* team = itemValueText(item);
    if (!startsWith(itemName(item), 't') || team == nullptr)
        return false;
    FieldInfo& field = *world().getFieldInfo();
    if (!mOppTeamNameSet && field.mOurTeamName != team)
    {
        // The first other team seen is the opponent for the rest of the run.
        log() << team << std::endl;
        field.setOppTeamName(team);
        mOppTeamNameSet = true;
    }

    item = item->next;
    // Remains 0 when the ID entry is missing, which gives names such as "OPPONENT0".
    int id = 0;
    if (startsWith(itemName(item), 'i'))
    {
        toInt(itemValueText(item), id);
        log() << "id: " << id << std::endl;
        item = item->next;
    }
    // Forms the start of the object name, such as "TEAMMATE7", to which a limb suffix is added. It
    // stays empty for a team that is neither ours nor the chosen opponent.
    std::string name;
    if (field.mOurTeamName == team)
        name = "TEAMMATE" + std::to_string(id);
    else if (field.mOppTeamName == team)
        name = "OPPONENT" + std::to_string(id);

    // A position given directly, without limbs, is stored as the head's.
    if (startsWith(itemName(item), 'p'))
        storePolar(name + "HEAD", item);
    else
        for (; item != nullptr; item = item->next)
            parseLimbPosition(item, name);
    // True once the team was readable, even if no position could be stored.
    return true;
}

// For "(lfoot (pol 1 2 3))" the limb name gives the suffix and the element after it is the
// position: with "TEAMMATE7" the object is "TEAMMATE7LEFTFOOT".
bool Parser::parseLimbPosition(const sexp_t* item, const std::string& name)
{
    const char* part = itemName(item);
    if (!isLimbName(part))
    {
        log() << "[Parser Warning]received unknown Limb: " << orEmpty(part) << std::endl;
        return false;
    }
    // Most limb names are too long for a string's own buffer: one reused
    // string saves an allocation per limb.
    mLimbObjectName.assign(name).append(limbSuffix(part));
    return storePolar(mLimbObjectName, itemValues(item));
}

void Parser::parseHear(const sexp_t* item)
{
    // (hear TEAM TIME self|DIRECTION MESSAGE) from current servers, or
    // (hear TIME self|DIRECTION MESSAGE) without the team.
    const int MAX_ATOMS = 4;
    // One spare entry: a three-atom message with a team has no text.
    const char* atoms[MAX_ATOMS + 1] = {};
    int count = 0;
    for (; item != nullptr; item = item->next)
    {
        // A fifth element or a nested list rejects the whole message, and the array bound holds.
        if (count == MAX_ATOMS || atomText(item) == nullptr)
        {
            log() << "[Parser Warning]malformed hear message" << std::endl;
            return;
        }
        atoms[count++] = atomText(item);
    }
    HearInfo info;
    float number = 0.0f;
    // Three atoms fit both forms, so the first decides: a number is the time, anything else a
    // team. "(hear 12.5 self abc)" has no team; with "(hear TEAM 12.5 self)" the message text is
    // missing.
    const bool withTeam = count == 4 || (count == 3 && !toFloat(atoms[0], number));
    const char* const* fields = atoms;
    if (withTeam)
    {
        info.team = atoms[0];
        // From here on time, direction and message are at 0, 1 and 2 in either form.
        ++fields;
    }
    // With a team and only three atoms this reads the spare entry, which is null and is refused
    // below.
    const char* message = fields[2];
    // The count is tested first: with fewer atoms fields[0] may be null, and fields[1] is used
    // below without a check.
    if (count < 3 || !toFloat(fields[0], info.time) || message == nullptr || message[0] == '\0')
    {
        log() << "[Parser Warning]empty or malformed hear message" << std::endl;
        return;
    }
    // Only the first letter is compared; a direction is a number and cannot start with 's'.
    if (fields[1][0] == 's')
    {
        info.sender = fields[1];
        info.direction = -1000.0f;
    }
    else if (toFloat(fields[1], info.direction))
        info.sender = "others";
    else
    {
        log() << "[Parser Warning]malformed hear message" << std::endl;
        return;
    }
    info.message = message;
    log() << "Hear: " << info.time << ' ' << info.sender << ' ' << info.direction << ' ' << info.message << std::endl;
    // Reached only after every check has passed, so a malformed message neither sets the hearing
    // flag nor replaces the last info.
    world().HearingOn();
    world().setHearInfo(info);
}

// Writes the way points to "MainLog" and stores none. The result is true even for damaged text,
// since the outcome of forEachExpression is not used.
bool Parser::parserWayPoints(std::string text)
{
    LogStream& mainLog = Logger()["MainLog"];
    mainLog << "Parser::parserWayPoints-->Begin parsing..." << std::endl;
    forEachExpression(text, [&](const sexp_t* expression) {
        if (!startsWith(itemName(expression), 'W'))
            return;
        for (const sexp_t* item = itemValues(expression); item != nullptr; item = item->next)
        {
            if (!startsWith(itemName(item), 'w'))
                continue;
            const sexp_t* value = itemValues(item);
            // At most four values per point, ending early at the first missing or nested one.
            for (int i = 0; i < 4 && atomText(value) != nullptr; ++i, value = value->next)
                mainLog << atomText(value) << " ";
            mainLog << std::endl;
        }
    });
    mainLog << "Parser::parserWayPoints-->Parser finished" << std::endl;
    return true;
}
