/*
 * Starts a browser timer per notification and keeps its id on Module, so all can be cancelled
 * together. Permission is checked when the timer fires, so a grant during the delay counts.
 */
#include "platform/services/WebNotificationService.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, vantrel_notify, (const char* title, const char* body, int delayMs), {
  if (typeof Notification === "undefined") return;
  const t = UTF8ToString(title), b = UTF8ToString(body);
  Module.vantrelNotes = Module.vantrelNotes || [];
  const show = () => { if (Notification.permission === "granted") new Notification(t, { body: b }); };
  if (Notification.permission === "default") Notification.requestPermission().catch(() => {});
  Module.vantrelNotes.push(setTimeout(show, delayMs));
});
// Ids of timers that already fired are still listed; clearing those does nothing.
EM_JS(void, vantrel_notify_cancel_all, (), {
  (Module.vantrelNotes || []).forEach(clearTimeout);
  Module.vantrelNotes = [];
});
// clang-format on

void WebNotificationService::Schedule(const LocalNotification& n) {
  vantrel_notify(n.title.c_str(), n.content.c_str(), n.delaySeconds * 1000);
}

void WebNotificationService::CancelAll() { vantrel_notify_cancel_all(); }
