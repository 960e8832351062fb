// Time per recorded server message: the full perception parser (logs off)
// against sfsexp alone reading the same text (parse, visit every atom,
// release).
#include "Parser/Parser.h"
#include "RobotModel/Nao.h"
#include "Utilities/StaticModule.h"
#include "tests/Support/Singletons.h"
#include "Utilities/XMLParser.h"
#include "WorldModel/WorldModel.h"
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
const char* const RECORDINGS[] = {"match_3v3", "full_11v11_largest", "standing_poses_left", "fallen"};

// Each line of a recording is one message, kept in file order; empty lines and lines starting with
// '#' are skipped.
std::vector<std::string> recordedMessages(const std::string& recording)
{
    std::ifstream in(std::string(TARNWICK_SOURCE_DIR) + "/tests/fixtures/" + recording + ".txt");
    std::vector<std::string> messages;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#')
            messages.push_back(line);
    return messages;
}

// Built on the first call, with the singletons set up before the world model, and never deleted,
// so later benchmarks share the same parser.
WorldModel& world()
{
    static WorldModel* instance = [] {
        ensurePlayerSingletons();
        WorldModel* created = new WorldModel();
        created->getFieldInfo()->SetOurTeamName("Alpha");
        return created;
    }();
    return *instance;
}

// Follows siblings in the loop and recurses only into lists, so the recursion is as deep as the
// nesting, not as long as the message. For (a (b c)) it sums val_used of a, b and c.
std::size_t visitAtoms(const sexp_t* element)
{
    std::size_t bytes = 0;
    for (; element != nullptr; element = element->next)
        bytes += element->ty == SEXP_LIST ? visitAtoms(element->list) : element->val_used;
    return bytes;
}

void readWithSfsexp(benchmark::State& state, const std::vector<std::string>& messages)
{
    std::vector<char> buffer;
    std::size_t next = 0;
    for (auto _ : state)
    {
        const std::string& message = messages[next++ % messages.size()];
        // The parser takes a mutable char pointer, so the message is copied first; this copy is
        // part of the measured time.
        buffer.assign(message.begin(), message.end());
        buffer.push_back('\0');
        pcont_t* continuation = init_continuation(buffer.data());
        std::size_t bytes = 0;
        // One call returns one top-level expression, and the continuation keeps the place for the
        // next call; null ends the message.
        for (sexp_t* e = iparse_sexp(buffer.data(), message.size(), continuation); e != nullptr;
             e = iparse_sexp(buffer.data(), message.size(), continuation))
        {
            bytes += visitAtoms(e);
            destroy_sexp(e);
        }
        destroy_continuation(continuation);
        benchmark::DoNotOptimize(bytes);
    }
}

void parseWithParser(benchmark::State& state, const std::vector<std::string>& messages)
{
    // Fetched before the loop, so that building the world model is not timed.
    Parser& parser = *world().mParser;
    std::size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.parseAll(messages[next++ % messages.size()]));
}

// The initialiser runs before main, so the benchmarks are registered by then: two for each
// recording, such as Sfsexp/fallen and Parser/fallen.
const bool registered = [] {
    for (const char* recording : RECORDINGS)
    {
        const std::vector<std::string> messages = recordedMessages(recording);
        benchmark::RegisterBenchmark((std::string("Sfsexp/") + recording).c_str(), readWithSfsexp, messages)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("Parser/") + recording).c_str(), parseWithParser, messages)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();
}
