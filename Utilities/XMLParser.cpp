/*
 * Loads an XML configuration with libxml2 and answers XPath lookups from it. Loading ends with the
 * choice of a profile; from then on a value lookup passes its path through profiled(), selects a
 * node with setCurNode() and returns through resultOrExit(). Value lookups share mResult, so each
 * one overwrites the last. quietCount() evaluates paths separately, for questions where finding
 * nothing is normal.
 */
#include "Utilities/XMLParser.h"

#include <cctype>
#include <cstdlib>
#include <iostream>

const char* const XMLParser::BASE_PROFILE = "Tuned";

namespace
{
const char* const ROOT_PREFIX = "/Vorant/";
const char* const PROFILE_KEY = "/Vorant/Profile";
const char* const PROFILES_PREFIX = "/Vorant/Profiles/";

bool isPlainName(const std::string& name)
{
    if (name.empty())
        return false;
    for (char c : name)
    {
        // isalnum() is defined only for unsigned char values and EOF, so a negative char must be
        // converted first.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    }
    return true;
}
} // namespace

XMLParser::XMLParser()
    : mDoc(nullptr), mRoot(nullptr), mCurNode(nullptr), mPrevNode(nullptr), mParsed(false), mEmptyDocument(false),
      mProfile(BASE_PROFILE)
{
    // A file that cannot be parsed does not stop construction: mDoc stays null and the first value
    // lookup ends the process.
    readXMLFile("Configs/configure.xml");
    // Choosing the profile may have left its name in mResult.
    mResult.clear();
}

XMLParser::~XMLParser()
{
    xmlFreeDoc(mDoc);
}

bool XMLParser::readXMLFile(std::string name)
{
    mFileName = name;
    mProfile = BASE_PROFILE;
    xmlFreeDoc(mDoc);
    // These pointers lead into the tree just freed, so they must not outlive it.
    mRoot = mCurNode = mPrevNode = nullptr;
    mDoc = xmlParseFile(name.c_str());
    if (mDoc == nullptr)
    {
        std::cout << "xmlParser::readXMLFile-->Document not parsed successfully" << std::endl;
        mParsed = false;
        return false;
    }
    mParsed = true;
    mRoot = xmlDocGetRootElement(mDoc);
    if (mRoot == nullptr)
    {
        mEmptyDocument = true;
        std::cout << "xmlParser::readXMLFile-->Empty document" << std::endl;
        return false;
    }
    mEmptyDocument = false;
    mCurNode = mRoot;
    mPrevNode = mRoot;
    // This needs mDoc in place. Reading a profile name also moves mCurNode and mPrevNode away from
    // the root.
    chooseProfile();
    return true;
}

void XMLParser::chooseProfile()
{
    // With the base profile set, profiled() returns paths unchanged, so the lookups below read the
    // file's own values.
    mProfile = BASE_PROFILE;
    if (quietCount(PROFILE_KEY) == 0)
        return;
    // An empty Profile element has no text node, and getXMLValue() would end the process on it. It
    // is treated as an empty name instead, which gets the warning below.
    const bool named = quietCount(std::string(PROFILE_KEY) + "/text()") > 0;
    const std::string name = named ? getXMLValue(PROFILE_KEY, 0).asString() : "";
    if (name == BASE_PROFILE)
        return;
    // The name becomes part of every lookup's path.
    if (!isPlainName(name) || quietCount(PROFILES_PREFIX + name) == 0)
    {
        std::cerr << "configuration: profile \"" << name << "\" is not under /Vorant/Profiles (a name is letters, "
                  << "digits and _); the values of profile " << BASE_PROFILE << " are used" << std::endl;
        return;
    }
    mProfile = name;
}

int XMLParser::quietCount(const std::string& xpath)
{
    xmlXPathContextPtr context = mDoc != nullptr ? xmlXPathNewContext(mDoc) : nullptr;
    if (context == nullptr)
        return 0;
    xmlXPathObjectPtr result = xmlXPathEvalExpression(convertCharToXmlChar(xpath.c_str()), context);
    // The result does not depend on the context, and the nodes it points to belong to mDoc.
    xmlXPathFreeContext(context);
    if (result == nullptr)
        return 0;
    // An expression that yields a number, string or boolean has no node set and counts as 0.
    const int count = result->nodesetval != nullptr ? result->nodesetval->nodeNr : 0;
    xmlXPathFreeObject(result);
    return count;
}

std::string XMLParser::profiled(const char* xpath)
{
    const std::string path(xpath);
    const std::string root(ROOT_PREFIX);
    // Paths that do not begin with "/Vorant/", such as "//key", are never redirected.
    if (mProfile == BASE_PROFILE || path.compare(0, root.size(), root) != 0)
        return path;
    // Under profile "Spec", "/Vorant/a/b" becomes "/Vorant/Profiles/Spec/a/b".
    const std::string candidate = PROFILES_PREFIX + mProfile + "/" + path.substr(root.size());
    // The choice covers the whole node set: if the profile has one node for a key and the file
    // two, index 1 finds nothing.
    return quietCount(candidate) > 0 ? candidate : path;
}

const xmlChar* XMLParser::convertCharToXmlChar(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

xmlXPathObjectPtr XMLParser::get_nodeset(const xmlChar* xpath)
{
    xmlXPathContextPtr context = mDoc != nullptr ? xmlXPathNewContext(mDoc) : nullptr;
    if (context == nullptr)
    {
        std::cout << "context is NULL\n";
        return nullptr;
    }
    xmlXPathObjectPtr result = xmlXPathEvalExpression(xpath, context);
    xmlXPathFreeContext(context);
    if (result == nullptr)
    {
        std::cout << "xmlXPathEvalExpression return NULL\n";
        return nullptr;
    }
    // Refusing an empty set here lets callers use nodesetval without a check. A non-null result is
    // theirs to free.
    if (xmlXPathNodeSetIsEmpty(result->nodesetval))
    {
        xmlXPathFreeObject(result);
        std::cout << "nodeset is empty\n";
        return nullptr;
    }
    return result;
}

bool XMLParser::setCurNode(const char* xpath, int index)
{
    xmlXPathObjectPtr result = get_nodeset(convertCharToXmlChar(xpath));
    // The index counts from 0.
    if (result == nullptr || index < 0 || index >= result->nodesetval->nodeNr)
    {
        if (result != nullptr)
            xmlXPathFreeObject(result);
        std::cout << "Your xpath \"" << xpath << "\" returns an empty result!" << std::endl;
        return false;
    }
    mCurNode = result->nodesetval->nodeTab[index];
    // This frees the node set but not its nodes, so mCurNode stays valid while mDoc does.
    xmlXPathFreeObject(result);
    return true;
}

Str& XMLParser::resultOrExit(const std::string& failureText)
{
    if (mResult.empty())
    {
        std::cout << failureText << " Exiting..." << std::endl;
        std::exit(1);
    }
    return mResult.back();
}

Str& XMLParser::getXMLValue(const char* xpath, int index)
{
    // Clearing first keeps a failed lookup from returning the previous value.
    mResult.clear();
    if (setCurNode(profiled(xpath).c_str(), index))
    {
        mPrevNode = mCurNode;
        // The content comes from the first child: for <a>5</a> that is the text node "5". An
        // element without children gives no content, so the process ends below.
        mCurNode = mCurNode->children;
        xmlChar* content = mCurNode != nullptr ? xmlNodeGetContent(mCurNode) : nullptr;
        if (content != nullptr)
        {
            // The text is copied because libxml2 allocated it and it is freed on the next line.
            mResult.emplace_back(reinterpret_cast<const char*>(content));
            xmlFree(content);
        }
    }
    return resultOrExit(std::string("XMLParser::getXMLVal-->returns an invalid value. Xpath = ") + xpath);
}

Str& XMLParser::getXMLPropVal(const char* xpath, const char* prop, int index)
{
    mResult.clear();
    if (setCurNode(profiled(xpath).c_str(), index))
    {
        // A missing attribute gives null and ends the process, while an empty one is a valid empty
        // value. The profile is chosen by the element's path alone, so an element listed in a
        // profile must carry the attribute too.
        xmlChar* value = xmlGetProp(mCurNode, convertCharToXmlChar(prop));
        if (value != nullptr)
        {
            mResult.emplace_back(reinterpret_cast<const char*>(value));
            xmlFree(value);
        }
    }
    return resultOrExit(std::string("XMLParser::getXMLPropVal-->returns an invalid value. Xpath = ") + xpath
                        + " prop = " + prop);
}

bool XMLParser::hasValue(const char* xpath)
{
    return quietCount(profiled(xpath)) > 0;
}

int XMLParser::getXMLValueCount(const char* xpath)
{
    // Unlike hasValue(), this prints a message when nothing is selected.
    xmlXPathObjectPtr result = get_nodeset(convertCharToXmlChar(profiled(xpath).c_str()));
    if (result == nullptr)
        return 0;
    const int count = result->nodesetval->nodeNr;
    xmlXPathFreeObject(result);
    return count;
}
