// StringExtension: the comma-joined lists the game stores as single texts (the daily reward's
// seven "0"/"1" flags, the recorded bot territories) and their parts.
#pragma once

#include <string>
#include <vector>

class StringExtension {
public:
  // stringValue + stringDelimiter + stringAddMore; an empty side adds nothing, and no delimiter.
  static std::string addStringChar(const std::string& stringValue, const std::string& stringAddMore,
                                   const std::string& stringDelimiter);
  // numElement copies of stringAdd joined by ","; empty when numElement <= 0 or stringAdd is empty.
  static std::string getDefaultStringArr(int numElement, const std::string& stringAdd);
  static std::string convertListToString(const std::vector<int>& lstData, const std::string& delemiter);
  // Every text as a 32-bit int, in order; a text that is no int reads as 0 (with a log line).
  static std::vector<int> toListInt(const std::vector<std::string>& arrConvert);
  // The parts between delimiters, empty parts kept ("a,,b" -> "a", "", "b"; "" -> one "").
  static std::vector<std::string> split(const std::string& text, char delimiter);
};
