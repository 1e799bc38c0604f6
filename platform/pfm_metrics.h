#pragma once
// The few fields of a Windows printer font metrics (.pfm) file that name a Type 1 font the way
// Windows lists it: its face name, weight, italic flag and character set.

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

struct PfmMetrics {
    QString face_name;
    uint16_t weight = 400;
    bool italic = false;
    uint8_t char_set = 0;
};

// nullopt when the bytes are not a PFM file (too short, no face name inside the file).
std::optional<PfmMetrics> read_pfm_metrics(std::span<const uint8_t> bytes);
