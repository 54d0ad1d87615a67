/*
 * Joins values into delimited text and takes such text apart again. Both joiners build on
 * addStringChar, and toListInt can turn the parts from split into numbers.
 */
#include "common/StringExtension.h"

#include "common/ObjectExtention.h"

std::string StringExtension::addStringChar(const std::string& stringValue, const std::string& stringAddMore,
                                           const std::string& stringDelimiter) {
  // An empty side brings no delimiter, so joining needs no special case for the first item, and an
  // empty item vanishes.
  if (stringAddMore.empty()) return stringValue;
  if (stringValue.empty()) return stringAddMore;
  return stringValue + stringDelimiter + stringAddMore;
}

std::string StringExtension::getDefaultStringArr(int numElement, const std::string& stringAdd) {
  std::string joined;
  // 3 and "0" give "0,0,0"; a count of zero or less gives empty text.
  for (int i = 0; i < numElement; ++i) joined = addStringChar(joined, stringAdd, ",");
  return joined;
}

std::string StringExtension::convertListToString(const std::vector<int>& lstData, const std::string& delemiter) {
  std::string joined;
  for (int value : lstData) joined = addStringChar(joined, std::to_string(value), delemiter);
  return joined;
}

std::vector<int> StringExtension::toListInt(const std::vector<std::string>& arrConvert) {
  std::vector<int> values;
  values.reserve(arrConvert.size());
  // A text that is no int adds 0, so positions still match the input.
  for (const std::string& text : arrConvert) values.push_back(ObjectExtention::toInt(text));
  return values;
}

std::vector<std::string> StringExtension::split(const std::string& text, char delimiter) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(delimiter, start);
    // Empty parts are kept: "a,,b" gives three parts, "a," gives two, and empty text gives one
    // empty part, which toListInt reads as 0.
    if (end == std::string::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}
