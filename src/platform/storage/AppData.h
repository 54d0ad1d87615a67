// AppData: the app's private data folder and the text files in it.
//
// The folder is $XDG_DATA_HOME/vantrel (default ~/.local/share/vantrel), or what --data-dir
// gives. File names are relative to it and must stay inside it: an absolute name or one with
// a ".." part is refused with a log line. Text is written as UTF-8 without a byte-order mark.
#pragma once

#include <optional>
#include <string>

namespace AppData {
void SetFolder(const std::string& folder);  // creates it when missing
const std::string& Folder();                // without a trailing "/"
std::string DefaultFolder();                // from the environment, as above

bool IsSafeFileName(const std::string& fileName);  // relative and without ".."
// Writes `data` to Folder()/fileName (creating sub-folders); false with a log line on refusal
// or failure. The file is replaced atomically, so a crash leaves the old or the new text.
bool WriteText(const std::string& fileName, const std::string& data);
std::optional<std::string> ReadText(const std::string& fileName);  // none when missing or refused
}  // namespace AppData
