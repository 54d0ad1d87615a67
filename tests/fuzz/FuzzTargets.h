// FuzzTargets: one entry per parser of outside input, shared by the libFuzzer programs
// (scripts/fuzz.sh) and the replay test that feeds them every stored corpus and crasher file.
//
// Each entry takes arbitrary bytes and returns 0. It never throws; a broken promise of the
// code under test (a round trip that does not hold, an index out of range, a refused rebuild
// that changed the zone anyway) aborts through FUZZ_CHECK, so the fuzzer keeps the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

using FuzzEntry = int (*)(const uint8_t* data, size_t size);

int FuzzBotData(const uint8_t* data, size_t size);        // recorded territories, then their meshes
int FuzzSettings(const uint8_t* data, size_t size);       // settings.json of the data folder
int FuzzNameService(const uint8_t* data, size_t size);    // the country and name answers, stored names
int FuzzJson(const uint8_t* data, size_t size);           // JSON text and the loose value conversions
int FuzzRichText(const uint8_t* data, size_t size);       // colour tags of texts
int FuzzNumbers(const uint8_t* data, size_t size);        // number, list and hex colour texts
int FuzzDates(const uint8_t* data, size_t size);          // stored date numbers and date arithmetic
int FuzzSkins(const uint8_t* data, size_t size);          // the skin catalogue
int FuzzPreferenceStore(const uint8_t* data, size_t size);  // the preference store's database file
int FuzzEarClipper(const uint8_t* data, size_t size);     // triangulation of hostile outlines
int FuzzOutlineIndex(const uint8_t* data, size_t size);   // inside and line queries
int FuzzDrawZone(const uint8_t* data, size_t size);       // a capture along a hostile trail
int FuzzReplay(const uint8_t* data, size_t size);         // replay files, and their sections alone
int FuzzCapturedGround(const uint8_t* data, size_t size); // a capture's ground taken from a hostile territory

struct FuzzTarget {
  std::string_view name;  // also the folder of its corpus and crashers under tests/fuzz/
  FuzzEntry entry;
};

std::span<const FuzzTarget> FuzzTargets();
