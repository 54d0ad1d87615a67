/*
 * Packs a Replay into one self-checking byte string and takes it apart again. Encode writes
 * tagged, length-prefixed sections into a body, compresses it with zlib and puts a header with
 * lengths and a checksum in front. Load reads a file from disk and passes it to Decode, which
 * checks the header, unpacks and calls DecodeBody for the sections; IdentityMismatch then decides
 * whether this build may play it. Encode and DecodeBody each spell out the field order, so a
 * change to one needs the same change in the other.
 */
#include "replay/ReplayFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>

#include <zlib.h>

#include "replay/BuildIdentity.h"
#include "replay/ByteReader.h"
#include "replay/ByteWriter.h"
#include "replay/FrameCoding.h"
#include "replay/RecordCoding.h"

namespace {
// The highest kind DecodeBody accepts; it has to move when a kind is added after ScreenSize.
constexpr uint8_t kLastActionKind = uint8_t(ReplayAction::Kind::ScreenSize);
constexpr std::string_view kMagic = "VANTRPLY";
constexpr std::string_view kBotRecords = "botData";  // coded as records when it reads as them
constexpr size_t kMaxText = 1u << 20;        // one text field
constexpr size_t kMaxDataFile = 4u << 20;    // one data-folder file
constexpr uint64_t kMaxItems = 1u << 24;     // entries of any list

// These values are the tag bytes in the file, so renumbering them breaks existing replays.
// kSummary has to stay the highest: it sizes the table of seen sections, and DecodeBody skips tags
// above it.
enum Section : uint8_t {
  kEnd = 0,
  kIdentity = 1,
  kRun = 2,
  kPrefs = 3,
  kFiles = 4,
  kFrames = 5,
  kActions = 6,
  kCheckpoints = 7,
  kSummary = 8,
};

uint32_t Crc32(std::string_view bytes) {
  return uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

// 22 bytes in all. Encode writes the fields in this order, and Decode takes what follows them as
// the packed body.
constexpr size_t kHeaderBytes = 8 + 2 + 4 + 4 + 4;  // mark, version, file length, body length, checksum
constexpr size_t kMaxBodyBytes = 64u << 20;

// The length in front lets a reader step over a section whose tag it does not know.
void Section(std::string& out, uint8_t tag, const std::string& payload) {
  ByteWriter w(out);
  w.U8(tag);
  w.Var(payload.size());
  out.append(payload);
}

}  // namespace

std::string ReplayFile::Encode(const Replay& replay) {
  std::string out;

  std::string p;
  {
    ByteWriter w(p);
    w.Text(replay.buildId);
    w.Text(replay.contentDigest);
  }
  Section(out, kIdentity, p);

  p.clear();
  {
    ByteWriter w(p);
    w.U64(replay.seed);
    w.F32(replay.frameTime);
    w.F64(replay.seconds);
    w.Text(replay.environment);
    w.Text(replay.map);
    // One bit per flag: autopilot 1, home 2, window 4, so an autopilot run in the window is stored
    // as 5.
    w.U8(uint8_t((replay.autopilot ? 1 : 0) | (replay.home ? 2 : 0) | (replay.window ? 4 : 0)));
    w.F64(replay.startMonotonic);
    w.ZigZag(replay.startWallMs);
    w.ZigZag(replay.difficulty);
    w.Var(replay.skins.size());
    for (const std::string& s : replay.skins) w.Text(s);
  }
  Section(out, kRun, p);

  p.clear();
  {
    ByteWriter w(p);
    w.Var(replay.prefs.size());
    for (const ReplayPreference& pref : replay.prefs) {
      w.Text(pref.key);
      // The type decides what follows. Absent writes no value: the key was looked up and had none,
      // which differs from a key that is not in the list.
      w.U8(uint8_t(pref.type));
      if (pref.type == ReplayPreference::Type::Int) w.ZigZag(pref.intValue);
      if (pref.type == ReplayPreference::Type::Float) w.F32(pref.floatValue);
      if (pref.type == ReplayPreference::Type::Text) w.Text(pref.text);
    }
  }
  Section(out, kPrefs, p);

  p.clear();
  {
    ByteWriter w(p);
    w.Var(replay.files.size());
    for (const ReplayDataFile& f : replay.files) {
      w.Text(f.name);
      std::optional<std::string> coded;
      if (f.present && f.name == kBotRecords) coded = RecordCoding::Encode(f.bytes);
      // 0: the file was absent, 1: its bytes as they are, 2: coded records. Bot records that
      // RecordCoding declines fall back to 1, so their text is still kept exactly.
      w.U8(coded ? 2 : f.present ? 1 : 0);
      if (coded) w.Text(*coded);
      else if (f.present) w.Text(f.bytes);
    }
  }
  Section(out, kFiles, p);

  // Has to come after the run section, as the decoder needs the start clocks from there.
  Section(out, kFrames, FrameCoding::Encode(replay.frames, replay.startMonotonic, replay.startWallMs));

  p.clear();
  {
    ByteWriter w(p);
    w.Var(replay.actions.size());
    // Frames are stored as the step from the entry before: 10, 10, 130 become 10, 0, 120. This
    // needs the list in frame order; a step backwards wraps to a huge value, and DecodeBody
    // refuses the total.
    uint32_t last = 0;
    for (const ReplayAction& a : replay.actions) {
      w.Var(a.frame - last);
      last = a.frame;
      w.U8(uint8_t(a.kind));
      w.ZigZag(a.value);
    }
  }
  Section(out, kActions, p);

  p.clear();
  {
    ByteWriter w(p);
    w.Var(replay.checkpoints.size());
    uint32_t last = 0;
    for (const ReplayCheckpoint& c : replay.checkpoints) {
      w.Var(c.frame - last);
      last = c.frame;
      w.U64(c.outlineHash);
    }
  }
  Section(out, kCheckpoints, p);

  p.clear();
  ByteWriter(p).Text(replay.summary);
  Section(out, kSummary, p);
  // The end mark lets DecodeBody tell a complete body from one cut between two sections.
  ByteWriter(out).U8(kEnd);

  // compressBound gives the worst case, so the buffer is large enough; compress2 then replaces
  // packedSize with the real size, and the string is cut to it. If zlib fails, the caller gets an
  // empty string.
  uLongf packedSize = compressBound(uLong(out.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(out.data()),
                uLong(out.size()), Z_BEST_COMPRESSION) != Z_OK)
    return {};
  packed.resize(packedSize);
  std::string file(kMagic);
  ByteWriter w(file);
  w.U16(kVersion);
  w.U32(uint32_t(kHeaderBytes + packed.size()));
  w.U32(uint32_t(out.size()));
  w.U32(Crc32(packed));
  file += packed;
  return file;
}

std::optional<Replay> ReplayFile::Decode(std::string_view bytes, std::string& error) {
  if (bytes.size() < kMagic.size() || bytes.substr(0, kMagic.size()) != kMagic) {
    error = "not a replay file (it does not start with the replay mark)";
    return std::nullopt;
  }
  if (bytes.size() > kMaxFileBytes) {
    error = "too large for a replay (" + std::to_string(bytes.size()) + " bytes)";
    return std::nullopt;
  }
  ByteReader h(bytes.substr(kMagic.size()));
  uint16_t version = 0;
  uint32_t fileBytes = 0, bodyBytes = 0, checksum = 0;
  if (!h.U16(version)) {
    error = "truncated: the file ends inside its header";
    return std::nullopt;
  }
  // Tested before the other header fields are read, so a file of another version is reported as
  // that and not as truncated or damaged.
  if (version != kVersion) {
    error = "replay format version " + std::to_string(version) + "; this build reads version " +
            std::to_string(kVersion);
    return std::nullopt;
  }
  if (!h.U32(fileBytes) || !h.U32(bodyBytes) || !h.U32(checksum)) {
    error = "truncated: the file ends inside its header";
    return std::nullopt;
  }
  if (bytes.size() < fileBytes) {
    error = "truncated: " + std::to_string(bytes.size()) + " of its " + std::to_string(fileBytes) + " bytes are there";
    return std::nullopt;
  }
  // Past this test the size equals fileBytes and is at least kHeaderBytes, so the substr below
  // cannot start beyond the end and throw.
  if (bytes.size() > fileBytes || fileBytes < kHeaderBytes) {
    error = "damaged: its length does not match its header";
    return std::nullopt;
  }
  const std::string_view packed = bytes.substr(kHeaderBytes);
  if (Crc32(packed) != checksum) {
    error = "damaged: the checksum does not match the contents";
    return std::nullopt;
  }
  // The checksum covers only the packed bytes, not this header field, so the claimed size needs
  // its own limit before memory is set aside for it.
  if (bodyBytes > kMaxBodyBytes) {
    error = "damaged: it claims " + std::to_string(bodyBytes) + " bytes of contents";
    return std::nullopt;
  }
  std::string body(bodyBytes, '\0');
  // In: the room in the buffer; out: the bytes really unpacked. A stream that unpacks to less than
  // the header claims is refused by the comparison below.
  uLongf bodySize = bodyBytes;
  if (uncompress(reinterpret_cast<Bytef*>(body.data()), &bodySize, reinterpret_cast<const Bytef*>(packed.data()),
                 uLong(packed.size())) != Z_OK ||
      bodySize != bodyBytes) {
    error = "damaged: the contents cannot be unpacked";
    return std::nullopt;
  }
  return DecodeBody(body, error);
}

std::optional<Replay> ReplayFile::DecodeBody(std::string_view body, std::string& error) {
  ByteReader r(body);
  Replay replay;
  bool seen[kSummary + 1] = {};
  for (;;) {
    uint8_t tag = 0;
    if (!r.U8(tag)) {
      error = "truncated: the file ends before its end mark";
      return std::nullopt;
    }
    if (tag == kEnd) break;
    uint64_t length = 0;
    std::string_view payload;
    // The length is capped at one more than the whole body holds. A false 64-bit length thus stays
    // too long to be read, even where size_t is narrower and would cut it to a small number.
    if (!r.Var(length) || !r.Bytes(payload, size_t(std::min<uint64_t>(length, body.size() + 1)))) {
      error = "truncated: section " + std::to_string(tag) + " ends early";
      return std::nullopt;
    }
    // The payload has been read by now, so the next turn starts at the following tag. This also
    // keeps larger tags from indexing past the end of seen.
    if (tag > kSummary) continue;  // a section of a later minor addition: not needed to play
    if (seen[tag]) {
      error = "damaged: section " + std::to_string(tag) + " appears twice";
      return std::nullopt;
    }
    seen[tag] = true;
    ByteReader s(payload);
    // Each case chains its reads with &&, so the first failure stops the rest. Values assigned
    // after a failure do not matter, because the test below the switch drops the whole replay.
    bool ok = true;
    switch (tag) {
      case kIdentity:
        ok = s.Text(replay.buildId, 256) && s.Text(replay.contentDigest, 256);
        break;
      case kRun: {
        uint8_t bits = 0;
        uint64_t skins = 0;
        int64_t wall = 0, difficulty = 0;
        ok = s.U64(replay.seed) && s.F32(replay.frameTime) && s.F64(replay.seconds) &&
             s.Text(replay.environment, 256) && s.Text(replay.map, 256) && s.U8(bits) &&
             s.F64(replay.startMonotonic) && s.ZigZag(wall) && s.ZigZag(difficulty) && s.Var(skins) &&
             skins <= 256;
        replay.autopilot = bits & 1;
        replay.home = bits & 2;
        replay.window = bits & 4;
        replay.startWallMs = wall;
        replay.difficulty = int32_t(difficulty);
        for (uint64_t i = 0; ok && i < skins; ++i) ok = s.Text(replay.skins.emplace_back(), 256);
        // A NaN frame time fails both comparisons and an infinite one the upper, so frameTime
        // needs no isfinite of its own.
        ok = ok && std::isfinite(replay.seconds) && std::isfinite(replay.startMonotonic) &&
             replay.frameTime > 0 && replay.frameTime <= 10;
        break;
      }
      case kPrefs: {
        uint64_t n = 0;
        // Each entry takes at least a byte, so a count above the payload's size is false.
        ok = s.Var(n) && n <= kMaxItems && n <= payload.size();
        for (uint64_t i = 0; ok && i < n; ++i) {
          ReplayPreference& p = replay.prefs.emplace_back();
          uint8_t type = 0;
          ok = s.Text(p.key, kMaxText) && s.U8(type) && type <= 3;
          p.type = ReplayPreference::Type(type);
          int64_t v = 0;
          if (ok && p.type == ReplayPreference::Type::Int) ok = s.ZigZag(v) && v >= INT32_MIN && v <= INT32_MAX;
          p.intValue = int32_t(v);
          if (ok && p.type == ReplayPreference::Type::Float) ok = s.F32(p.floatValue);
          if (ok && p.type == ReplayPreference::Type::Text) ok = s.Text(p.text, kMaxText);
        }
        break;
      }
      case kFiles: {
        uint64_t n = 0;
        ok = s.Var(n) && n <= 64;
        for (uint64_t i = 0; ok && i < n; ++i) {
          ReplayDataFile& f = replay.files.emplace_back();
          uint8_t present = 0;
          ok = s.Text(f.name, 256) && s.U8(present) && present <= 2;
          f.present = present != 0;
          // Holds either the file's bytes or the coded records. Decoded text can be longer than
          // its coded form, so the limit is tested again after decoding.
          if (ok && f.present) ok = s.Text(f.bytes, kMaxDataFile);
          if (ok && present == 2) {
            std::optional<std::string> text = RecordCoding::Decode(f.bytes);
            ok = text && text->size() <= kMaxDataFile;
            if (ok) f.bytes = std::move(*text);
          }
        }
        break;
      }
      case kFrames:
        // Coded against the clocks at the start.
        if (!seen[kRun]) {
          error = "damaged: the frames come before the run section";
          return std::nullopt;
        }
        // FrameCoding reads the payload itself and sets its own error. The reader s has not moved
        // by then; the Bytes call below takes it to the end, or the test for left-over bytes would
        // refuse the section.
        if (!FrameCoding::Decode(payload, replay.startMonotonic, replay.startWallMs, replay.frames, error))
          return std::nullopt;
        s.Bytes(payload, payload.size());  // all read above
        break;
      case kActions: {
        uint64_t n = 0;
        ok = s.Var(n) && n <= kMaxItems && n <= payload.size();
        // A running total that undoes the steps: 10, 0, 120 give frames 10, 10, 130.
        uint64_t frame = 0;
        for (uint64_t i = 0; ok && i < n; ++i) {
          uint64_t step = 0;
          uint8_t kind = 0;
          int64_t value = 0;
          ok = s.Var(step) && s.U8(kind) && s.ZigZag(value) && kind >= 1 && kind <= kLastActionKind;
          frame += step;
          ok = ok && frame <= UINT32_MAX;
          replay.actions.push_back({uint32_t(frame), ReplayAction::Kind(kind), value});
        }
        break;
      }
      case kCheckpoints: {
        uint64_t n = 0;
        ok = s.Var(n) && n <= kMaxItems && n <= payload.size();
        uint64_t frame = 0;
        for (uint64_t i = 0; ok && i < n; ++i) {
          uint64_t step = 0;
          uint64_t hash = 0;
          ok = s.Var(step) && s.U64(hash);
          frame += step;
          ok = ok && frame <= UINT32_MAX;
          replay.checkpoints.push_back({uint32_t(frame), hash});
        }
        break;
      }
      case kSummary:
        ok = s.Text(replay.summary, kMaxText);
        break;
    }
    if (!ok || s.left() != 0) {
      error = "damaged: section " + std::to_string(tag) + (ok ? " has bytes left over" : " is not readable");
      return std::nullopt;
    }
  }
  if (r.left() != 0) {
    error = "damaged: bytes after the end mark";
    return std::nullopt;
  }
  // The other sections may be missing and leave their fields at the defaults of Replay.
  for (uint8_t tag : {kIdentity, kRun, kFrames}) {
    if (!seen[tag]) {
      error = "damaged: section " + std::to_string(tag) + " is missing";
      return std::nullopt;
    }
  }
  // An action names the frame it came before, so with 100 frames, 100 is still accepted (taken
  // after the last one) and 101 is not.
  for (const ReplayAction& a : replay.actions)
    if (a.frame > replay.frames.size()) {
      error = "damaged: an action comes after the last frame";
      return std::nullopt;
    }
  return replay;
}

std::string ReplayFile::IdentityMismatch(const Replay& replay) {
  std::string differs;
  if (replay.buildId != BuildIdentity::buildId())
    differs = "it was recorded by build " + replay.buildId + ", this is build " + std::string(BuildIdentity::buildId());
  // The digests are compared whole; only the message shortens them to 12 characters.
  if (replay.contentDigest != BuildIdentity::contentDigest()) {
    if (!differs.empty()) differs += "; ";
    differs += "its game content " + replay.contentDigest.substr(0, 12) + " differs from this build's " +
               std::string(BuildIdentity::contentDigest().substr(0, 12));
  }
  return differs;
}

std::optional<Replay> ReplayFile::Load(const std::string& path, std::string& error) {
  struct stat st {};
  // Type and size are tested before opening, so a directory or pipe is never read and an oversized
  // file is not loaded into memory.
  if (::stat(path.c_str(), &st) != 0) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    error = path + " is not a regular file";
    return std::nullopt;
  }
  if (size_t(st.st_size) > kMaxFileBytes) {
    error = path + " is too large for a replay";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A failed open ends up here too: it sets the fail state without end-of-file, and the read above
  // just yields no bytes.
  if (!in.good() && !in.eof()) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  std::optional<Replay> replay = Decode(bytes, error);
  if (!replay) {
    error = path + ": " + error;
    return std::nullopt;
  }
  // Only Load makes this check; a direct caller of Decode also gets replays of other builds.
  if (std::string differs = IdentityMismatch(*replay); !differs.empty()) {
    error = path + " is a replay of another build of the game: " + differs;
    return std::nullopt;
  }
  return replay;
}
