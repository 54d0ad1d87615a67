// AppData: the app's private data folder and the files in it.
//
// The folder is $XDG_DATA_HOME/vantrel (default ~/.local/share/vantrel), or what --data-dir
// gives. File names are relative to it and must stay inside it: an absolute name or one with
// a ".." part is refused with a log line, and so is a name whose symbolic links lead out of
// the folder. Text is written as UTF-8 without a byte-order mark.
//
// Reads take regular files only (a FIFO, a device or a folder under a file's name is refused
// without being opened for reading, so it can never block) and at most `maxBytes` bytes: a
// larger file is refused whole, with a log line, rather than read in part.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace AppData {
inline constexpr size_t kDefaultMaxReadBytes = 32u << 20;  // 32 MiB: no file of the game comes near

void SetFolder(const std::string& folder);  // creates it when missing
const std::string& Folder();                // without a trailing "/"
std::string DefaultFolder();                // from the environment, as above

bool IsSafeFileName(const std::string& fileName);  // relative and without ".."
// Writes `data` to Folder()/fileName (creating sub-folders); false with a log line on refusal
// or failure. The file is replaced atomically, so a crash leaves the old or the new content.
bool WriteText(const std::string& fileName, const std::string& data);  // a leading BOM dropped
bool WriteBytes(const std::string& fileName, std::string_view bytes);  // exactly these bytes
std::optional<std::string> ReadText(const std::string& fileName,
                                    size_t maxBytes = kDefaultMaxReadBytes);  // BOM dropped
std::optional<std::string> ReadBytes(const std::string& fileName, size_t maxBytes = kDefaultMaxReadBytes);
// None means missing or refused: a missing file logs nothing, a refused one a line.
bool Exists(const std::string& fileName);  // a regular file inside the folder
// Removes the file (a link: the link itself); true when it is gone afterwards, missing included.
bool Delete(const std::string& fileName);

// The same atomic replace for a path the user named outside the data folder (a screenshot
// asked for on the command line); its folder must exist. The game's own files go through
// WriteBytes.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);
}  // namespace AppData
