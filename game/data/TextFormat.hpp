#pragma once
#include <string>

// Numbers on labels use the default text of their type: a float 1500 shows as "1500",
// 12.5 as "12.5" (the shortest text that reads back as the same float).
std::string FloatText(float value);
std::string IntText(int value);
// Replaces "{0}", "{1}"... with the arguments in order.
std::string FormatText(std::string pattern, const std::string& a0);
std::string FormatText(std::string pattern, const std::string& a0, const std::string& a1);
