/*
 * Builds a browser File from the path, if there is one, and offers it with the text to the share
 * sheet, or downloads it when the sheet cannot take files. The outcome is handled inside the
 * script, so Share returns without reporting it.
 */
#include "platform/services/WebShareService.h"

#include <emscripten/emscripten.h>

#include "platform/core/Log.h"

// clang-format off
EM_JS(void, vantrel_share, (const char* path, const char* text), {
  const filePath = UTF8ToString(path);
  const message = UTF8ToString(text);
  let file = null;
  if (filePath) {
    // A file that cannot be read leaves file null, so the text can still be shared alone.
    try {
      const bytes = FS.readFile(filePath);
      const name = filePath.split("/").pop() || "vantrel.png";
      file = new File([bytes], name, { type: name.endsWith(".png") ? "image/png" : "application/octet-stream" });
    } catch (e) {
      console.error("SHARE: " + filePath + " cannot be read: " + e);
    }
  }
  const download = () => {
    if (!file) return;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(file);
    link.download = file.name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  };
  Module.vantrelLastShare = { file: file ? file.name : "", text: message };
  const withFile = file ? { files: [file], text: message } : { text: message };
  if (navigator.share && (!file || (navigator.canShare && navigator.canShare(withFile)))) {
    // AbortError means the player dismissed the sheet, so nothing is downloaded; other errors fall
    // back to the download.
    navigator.share(withFile).catch((e) => { if (e && e.name !== "AbortError") download(); });
  } else {
    download();
    if (navigator.share && message) navigator.share({ text: message }).catch(() => {});
  }
});
// clang-format on

void WebShareService::Share(const std::string& filePath, const std::string& text) {
  Log::Info("SHARE", filePath.empty() ? text : filePath + " " + text);
  vantrel_share(filePath.c_str(), text.c_str());
}
