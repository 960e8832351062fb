#ifndef UTILITIES_XMLPARSER_H
#define UTILITIES_XMLPARSER_H

#include "Utilities/Str.h"
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <string>
#include <vector>

// Reads "Configs/configure.xml" once and answers absolute XPath lookups.
// A lookup that finds no value ends the process (exit status 1) after its
// messages: every key the player reads must be in the file.
//
// Profiles: /Vorant/Profile names the profile in use. "Tuned" is the file's
// own values; under any other name a key /Vorant/<path> is first looked up
// as /Vorant/Profiles/<name>/<path>, so a profile lists only the values in
// which it differs (the "Spec" profile holds the specified behaviour).
class XMLParser
{
public:
    XMLParser();
    ~XMLParser();
    XMLParser(const XMLParser&) = delete;
    XMLParser& operator=(const XMLParser&) = delete;

    // Replaces the document read before, if any.
    bool readXMLFile(std::string name);
    // The text content of the index-th node selected by xpath. The reference
    // is valid until the next lookup.
    Str& getXMLValue(const char* xpath, int index);
    // The profile in use ("Tuned" without one).
    const std::string& profile() const { return mProfile; }
    int getXMLValueCount(const char* xpath);
    // Whether xpath selects anything, without messages: for optional keys.
    bool hasValue(const char* xpath);
    Str& getXMLPropVal(const char* xpath, const char* prop, int index);
    // Makes the index-th selected node current; false when nothing is selected.
    bool setCurNode(const char* xpath, int index);
    xmlXPathObjectPtr get_nodeset(const xmlChar* xpath);
    static const xmlChar* convertCharToXmlChar(const char* text);

    static const char* const BASE_PROFILE;

private:
    Str& resultOrExit(const std::string& failureText);

    std::string mFileName;
    xmlDocPtr mDoc;
    xmlNodePtr mRoot;
    xmlNodePtr mCurNode;
    xmlNodePtr mPrevNode;
    bool mParsed;
    bool mEmptyDocument;
    std::string mProfile;
    // The xpath under the profile in use when the profile gives that key, else xpath.
    std::string profiled(const char* xpath);
    // Number of nodes xpath selects, without messages.
    int quietCount(const std::string& xpath);
    void chooseProfile();
    std::vector<Str> mResult;
};

#endif
