#ifndef ACTION_CONFIGURATIONROW_H
#define ACTION_CONFIGURATIONROW_H

#include <cstddef>
#include <string>
#include <vector>

class XMLParser;

// Reads the configuration value at `path` as a row of numbers separated by
// white space, as the motion tables of the configuration are written (a row
// per joint or curve, a number per key frame or via-point). False, with
// `error` naming the path, when the text is not such a row or, with
// `expected` above 0, does not hold that many numbers. A missing key ends
// the process like every other missing configuration value.
bool ReadConfigurationRow(XMLParser& parser, const std::string& path, std::size_t expected,
                          std::vector<float>& row, std::string& error);

// The path "<root><set>/" of set `set` under `root`; false, with `error`
// saying so, when the name is not letters, digits and '_' (which keeps it
// from reaching outside `root`).
bool SetPath(const std::string& root, const std::string& set, std::string& path, std::string& error);

#endif
