// UIManager: the gallery of end-of-match photographs, newest first; a photograph whose
// match's replay is still kept offers to watch it.
#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/AppData.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "ui/UIManager.h"

namespace {
// Takes the children into its own vector first, so the walk doesn't depend on the parent's child
// list while slots are being destroyed. ShowPokedex and HidePokedex both clear the grid through
// here.
void Empty(Scene& scene, RectTransform& content) {
  const std::vector<Transform*> slots = content.transform().children();
  for (Transform* t : slots) {
    t->gameObject().SetActive(false);  // out of the grid at once; gone at the frame's end
    scene.Destroy(&t->gameObject());
  }
}
}  // namespace

void UIManager::ShowPokedex() {
  GameObject* panel = endRefs.Pokedex.get();
  RectTransform* content = endRefs.PokedexContent.get();
  if (!panel || !content || !endRefs.PokedexSlot) return;
  panel->SetActive(true);
  Empty(scene(), *content);
  const size_t before = screenItems.ScreenshotPaths.size();
  screenItems.DropMissing();
  // The shorter list is written back only when its length changed, so opening a gallery with
  // nothing gone saves nothing.
  if (screenItems.ScreenshotPaths.size() != before) screenItems.Save();
  const std::vector<std::string>& paths = screenItems.ScreenshotPaths;
  // The test runs before the decrement, so the unsigned k stops at 0 without wrapping and an empty
  // list makes no pass. With 3 paths, k goes 2, 1, 0 while the slot index goes 0, 1, 2: the last
  // path added comes first.
  for (size_t k = paths.size(); k-- > 0;) {
    const std::string& path = paths[k];
    GameObject* slot = endRefs.PokedexSlot(*content, int(paths.size() - 1 - k));
    if (!slot) continue;
    slot->transform().localScale = Vec3(1);
    Transform& self = slot->transform();
    if (self.childCount() > 0)
      if (UIImage* photo = self.GetChild(0)->gameObject().GetComponent<UIImage>()) photo->texture = LoadSprite(path);
    const std::string replay = screenItems.ReplayOf(path);
    const bool kept = !replay.empty() && watchReplay && replayKept && replayKept(replay);
    if (Transform* watch = self.Find("SlotWatchReplay")) {
      watch->gameObject().SetActive(kept);
      if (Button* b = watch->gameObject().GetComponent<Button>(); b && kept)
        b->onClick.AddListener([this, replay] {
          if (watchReplay) watchReplay(replay);
        });
    }
  }
}

void UIManager::HidePokedex() {
  if (endRefs.Pokedex) endRefs.Pokedex->SetActive(false);
  if (RectTransform* content = endRefs.PokedexContent.get()) Empty(scene(), *content);
}

// A rejected name or a missing file gives null, and ShowPokedex then leaves that slot's photo
// without a texture.
std::shared_ptr<Texture> UIManager::LoadSprite(const std::string& path) {
  if (!AppData::IsSafeFileName(path) || !AppData::Exists(path)) return nullptr;
  return Texture::Load(AppData::Folder() + "/" + path);
}
