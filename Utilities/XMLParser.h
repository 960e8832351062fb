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
    int getXMLValueCount(const char* xpath);
    Str& getXMLPropVal(const char* xpath, const char* prop, int index);
    // Makes the index-th selected node current; false when nothing is selected.
    bool setCurNode(const char* xpath, int index);
    xmlXPathObjectPtr get_nodeset(const xmlChar* xpath);
    static const xmlChar* convertCharToXmlChar(const char* text);

private:
    Str& resultOrExit(const std::string& failureText);

    std::string mFileName;
    xmlDocPtr mDoc;
    xmlNodePtr mRoot;
    xmlNodePtr mCurNode;
    xmlNodePtr mPrevNode;
    bool mParsed;
    bool mEmptyDocument;
    std::vector<Str> mResult;
};

#endif
