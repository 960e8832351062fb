#ifndef PARSER_PARSER_H
#define PARSER_PARSER_H

#include <sfsexp/sexp.h>
#include <string>
#include <vector>

class LogStream;
class WorldModel;

// Turns one server perception message into updates of the world model, the
// own body state, the joint angles and the field info, and traces what it
// reads to "ParserLog".
class Parser
{
public:
    // Writes into the WorldModel singleton.
    Parser();
    explicit Parser(WorldModel& world);
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // True when every perceptor of the message was recognised and the text
    // was complete; unrecognised perceptors are skipped, the rest applied.
    bool parseAll(const std::string& message);

    // One perceptor each, given the element after the perceptor's name.
    void parseTime(const sexp_t* item);
    void parseGameState(const sexp_t* item);
    void parseGyro(const sexp_t* item);
    void parseAccelerometer(const sexp_t* item);
    bool parseHingeJoint(const sexp_t* item);
    void parseUniversalJoint(const sexp_t* item);
    void parseFRP(const sexp_t* item);
    void parseVision(const sexp_t* item);
    void parseHear(const sexp_t* item);

    // One seen object, given its name atom; true when it was stored.
    bool parsePosition(const sexp_t* name);
    bool parsePlayer(const sexp_t* item);
    bool parseLimbPosition(const sexp_t* item, const std::string& name);

    // Traces the waypoints of a path-planner message to "MainLog".
    bool parserWayPoints(std::string text);

private:
    WorldModel& world();
    LogStream& log() { return *mLog; }
    // Calls `handle` for every complete top-level expression of `text`;
    // false when the text ended inside an expression or was malformed.
    template <typename Handler> bool forEachExpression(const std::string& text, Handler handle);
    // False for a perceptor name outside the table.
    bool dispatch(const char* name, const sexp_t* item);
    // Stores a (pol distance theta phi) item under the object `name`.
    bool storePolar(const std::string& name, const sexp_t* polItem);
    // Stores a field line "(L (pol ...) (pol ...))" given its first pol item.
    bool storeLine(const sexp_t* firstPolItem);
    void applyTeamSide(const char* side);
    void applyPlayMode(const char* mode);

    WorldModel* mWorld;
    bool mOppTeamNameSet;
    LogStream* mLog;
    std::vector<char> mBuffer;
    std::string mLimbObjectName;
};

#endif
