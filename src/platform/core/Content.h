// Content: the authored data files of content/ (nicknames, default records, catalogues),
// built into the program so every target, the web one included, has them without a folder
// to find at run time.
#pragma once

#include <optional>
#include <string_view>

// The bytes of content/<name> ("nicknames.txt", "skins/default.json"), or none.
std::optional<std::string_view> ContentFile(std::string_view name);
