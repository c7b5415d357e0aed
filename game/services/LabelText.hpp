#pragma once
#include <string>

// The text of a label that carries a number, such as "level" ("Level {0}"), in the
// current language with the number put in. `english` stands in when the table has no
// text for the label, so a number is never shown bare.
std::string LabelWithNumber(const char* label, const char* english, int number);
// The player's name as screens show it: the stored default in the current language,
// any other name as stored.
std::string PlayerNameText(const std::string& stored);
