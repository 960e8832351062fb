#include "Utilities/XMLParser.h"

#include <cstdlib>
#include <iostream>

XMLParser::XMLParser()
    : mDoc(nullptr), mRoot(nullptr), mCurNode(nullptr), mPrevNode(nullptr), mParsed(false), mEmptyDocument(false)
{
    readXMLFile("Configs/configure.xml");
    mResult.clear();
}

XMLParser::~XMLParser()
{
    xmlFreeDoc(mDoc);
}

bool XMLParser::readXMLFile(std::string name)
{
    mFileName = name;
    xmlFreeDoc(mDoc);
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
    return true;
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
    if (result == nullptr || index < 0 || index >= result->nodesetval->nodeNr)
    {
        if (result != nullptr)
            xmlXPathFreeObject(result);
        std::cout << "Your xpath \"" << xpath << "\" returns an empty result!" << std::endl;
        return false;
    }
    mCurNode = result->nodesetval->nodeTab[index];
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
    mResult.clear();
    if (setCurNode(xpath, index))
    {
        mPrevNode = mCurNode;
        mCurNode = mCurNode->children;
        xmlChar* content = mCurNode != nullptr ? xmlNodeGetContent(mCurNode) : nullptr;
        if (content != nullptr)
        {
            mResult.emplace_back(reinterpret_cast<const char*>(content));
            xmlFree(content);
        }
    }
    return resultOrExit(std::string("XMLParser::getXMLVal-->returns an invalid value. Xpath = ") + xpath);
}

Str& XMLParser::getXMLPropVal(const char* xpath, const char* prop, int index)
{
    mResult.clear();
    if (setCurNode(xpath, index))
    {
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

int XMLParser::getXMLValueCount(const char* xpath)
{
    xmlXPathObjectPtr result = get_nodeset(convertCharToXmlChar(xpath));
    if (result == nullptr)
        return 0;
    const int count = result->nodesetval->nodeNr;
    xmlXPathFreeObject(result);
    return count;
}
