// RecordCoding: the stored bot records a replay keeps, in binary: per record its radius and
// centre as f32, then its points, each coordinate the zigzag change of its float's bits from
// the point before (neighbouring outline points share most of their bits). It packs to about
// half of what the text does, and the text comes back exactly as the roster writes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace RecordCoding {
constexpr size_t kMaxRecords = 1u << 16;
constexpr size_t kMaxPoints = 250000;  // in all the records

// The binary form when `text` is exactly what the roster writes for its records; none else.
std::optional<std::string> Encode(std::string_view text);
// The text again; none when the bytes do not read (or pass the limits above).
std::optional<std::string> Decode(std::string_view bytes);
}  // namespace RecordCoding
