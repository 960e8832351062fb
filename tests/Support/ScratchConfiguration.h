#ifndef TESTS_SUPPORT_SCRATCHCONFIGURATION_H
#define TESTS_SUPPORT_SCRATCHCONFIGURATION_H

#include "Support/Singletons.h"
#include "Support/TextFile.h"
#include "Utilities/StaticModule.h"
#include "Utilities/XMLParser.h"
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <utility>

// Replaces the configuration document for the life of the object with the
// shipped one after the given (element text, new text) replacements; the
// shipped document is read again afterwards.
class ScratchConfiguration
{
public:
    explicit ScratchConfiguration(std::initializer_list<std::pair<std::string, std::string>> replacements)
    {
        ensurePlayerSingletons();
        std::string config = readTextFile(TARNWICK_SOURCE_DIR "/Configs/configure.xml");
        for (const auto& r : replacements)
        {
            const std::size_t at = config.find(r.first);
            if (at == std::string::npos)
                std::abort();
            config.replace(at, r.first.size(), r.second);
        }
        char path[] = "/tmp/tarnwick_config_XXXXXX";
        const int fd = mkstemp(path);
        close(fd);
        mPath = path;
        std::ofstream(mPath) << config;
        mLoaded = StaticModule<XMLParser>::getInstance().readXMLFile(mPath);
    }
    ~ScratchConfiguration()
    {
        StaticModule<XMLParser>::getInstance().readXMLFile(TARNWICK_SOURCE_DIR "/Configs/configure.xml");
        std::remove(mPath.c_str());
    }
    bool loaded() const { return mLoaded; }

private:
    std::string mPath;
    bool mLoaded;
};

#endif
