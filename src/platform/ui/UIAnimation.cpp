/*
 * Turns a UIClip into a running tween sequence on the widget. Play looks the clip up by name,
 * stops the run before it, writes the start pose at once, then inserts each track and call into a
 * new Sequence whose handle is kept in _run. Resolve finds a track's object and Apply writes the
 * value to it. _run tells whether a clip is playing and _current which one, so Stop resets both.
 */
#include "platform/ui/UIAnimation.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"

namespace {
// Walks one name per pass. For "Panel/Icon" the first slash is at 5, so "Panel" is looked up and
// from becomes 6; no slash follows, so "Icon" runs to the end at 10 and from = 11 ends the loop.
// An empty path gives the root, a missing child null.
GameObject* Resolve(GameObject& root, const std::string& path) {
  GameObject* at = &root;
  for (size_t from = 0; at && from <= path.size() && !path.empty();) {
    const size_t slash = std::min(path.find('/', from), path.size());
    Transform* child = at->transform().Find(std::string_view(path).substr(from, slash - from));
    at = child ? &child->gameObject() : nullptr;
    from = slash + 1;
  }
  return at;
}

// Only the leading components a property needs are read. An object without the matching component
// is left alone, and Scale keeps z.
void Apply(GameObject& o, UIProperty property, const glm::vec4& v) {
  switch (property) {
    case UIProperty::AnchoredPosition:
      if (RectTransform* rt = o.GetComponent<RectTransform>()) rt->anchoredPosition = {v.x, v.y};
      break;
    case UIProperty::Scale:
      o.transform().localScale.x = v.x;
      o.transform().localScale.y = v.y;
      break;
    case UIProperty::Rotation:
      o.transform().localRotation = RotationZ(v.x);
      break;
    case UIProperty::Alpha:
    case UIProperty::Color: {
      std::vector<Graphic*> graphics;
      o.GetComponents<Graphic>(graphics);
      for (Graphic* g : graphics)
        g->color = property == UIProperty::Alpha ? Color{g->color.r, g->color.g, g->color.b, v.x} : Color{v.x, v.y, v.z, v.w};
      break;
    }
    case UIProperty::FillAmount:
      if (UIImage* image = o.GetComponent<UIImage>()) image->fillAmount = v.x;
      break;
  }
}
}  // namespace

UIAnimation& UIAnimation::AddClip(UIClip clip) {
  auto same = std::find_if(_clips.begin(), _clips.end(), [&](const UIClip& c) { return c.name() == clip.name(); });
  if (same != _clips.end())
    *same = std::move(clip);
  else
    _clips.push_back(std::move(clip));
  return *this;
}

const UIClip* UIAnimation::FindClip(std::string_view name) const {
  for (const UIClip& c : _clips)
    if (c.name() == name) return &c;
  return nullptr;
}

bool UIAnimation::isPlaying() const { return _run.IsActive(); }

void UIAnimation::Stop() {
  _run.Kill();
  _current.clear();
}

bool UIAnimation::Play(std::string_view name) {
  const UIClip* clip = FindClip(name);
  if (!clip) {
    Log::Warning("UI", "No animation clip \"" + std::string(name) + "\" on " + gameObject().name);
    return false;
  }
  Stop();
  _current = clip->name();

  {  // The start pose now: each property of each target at the start value of its first track
    // With a fade-out at 0.4 s and a fade-in at 0 s, the fade-in sets the start pose whatever
    // order they were added in. On equal starts the track added first wins.
    std::vector<const UIClip::Track*> first;
    for (const UIClip::Track& t : clip->tracks()) {
      auto seen = std::find_if(first.begin(), first.end(), [&](const UIClip::Track* f) {
        return f->target == t.target && f->property == t.property;
      });
      if (seen == first.end())
        first.push_back(&t);
      else if (t.start < (*seen)->start)
        *seen = &t;
    }
    for (const UIClip::Track* t : first)
      if (GameObject* o = Resolve(gameObject(), t->target)) Apply(*o, t->property, t->from);
  }

  if (clip->length() <= 0) {  // nothing to wait for: the end pose and the calls now
    for (const UIClip::Track& t : clip->tracks())
      if (GameObject* o = Resolve(gameObject(), t.target)) Apply(*o, t.property, t.to);
    // Cleared before the calls, so a call that plays another clip keeps that clip's name.
    _current.clear();
    for (const UIClip::Event& e : clip->events())
      if (e.call) e.call();
    return true;
  }

  Sequence run = Tweens::Sequence(&scene());
  for (const UIClip::Track& t : clip->tracks()) {
    GameObject* o = Resolve(gameObject(), t.target);
    if (!o) {
      Log::Warning("UI", "Animation \"" + clip->name() + "\" names no child \"" + t.target + "\" of " + gameObject().name);
      continue;
    }
    // The tween holds a Ref, so once the object is gone the setter does nothing.
    Ref<GameObject> target(o);
    const UIProperty property = t.property;
    const glm::vec4 from = t.from, to = t.to;
    auto set = [target, property, from, to](float k) {
      if (GameObject* g = target.get()) Apply(*g, property, from + (to - from) * k);
    };
    // A track without a span has nothing to ease: it jumps to its end value when its start comes.
    if (t.seconds <= 0) {
      run.InsertCallback(t.start, [set] { set(1); });
      continue;
    }
    // The tween runs a progress from 0 to 1; the track maps it onto its own values, so a
    // replay starts from the clip's values, not from where the widget was left.
    run.Insert(t.start, Tweens::Float([] { return 0.0f; }, set, 1.0f, t.seconds, o).SetEase(t.ease));
  }
  for (const UIClip::Event& e : clip->events()) run.InsertCallback(e.at, e.call);
  if (clip->loops()) run.SetLoops(-1);
  run.SetIgnoreTimeScale(unscaledTime).SetLink(gameObject());
  Ref<UIAnimation> self(this);
  run.OnComplete([self] {
    if (UIAnimation* a = self.get()) a->_current.clear();
  });
  _run = run;
  return true;
}

void UIAnimation::OnEnable() {
  if (!playOnEnable.empty()) Play(playOnEnable);
}

void UIAnimation::OnDisable() { Stop(); }
