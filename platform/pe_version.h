#pragma once
// The file version stored in the fixed part of a Windows program's version resource, read
// straight from the PE image so it works on any host.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

struct PeFixedVersion {
    uint16_t major, minor, release, build;  // dwFileVersionMS hi/lo, dwFileVersionLS hi/lo

    bool operator==(const PeFixedVersion&) const = default;
};

// nullopt unless `image` is a PE32 or PE32+ image whose RT_VERSION resource holds a
// VS_FIXEDFILEINFO block. Never reads outside `image`.
std::optional<PeFixedVersion> read_pe_file_version(std::span<const uint8_t> image);

// The same for a file on disk. Only the headers and the few ranges the lookup needs are read,
// with positioned reads, so a file of any size costs a few kilobytes of I/O. A missing or
// unreadable path, a directory or other non-regular file, or a non-PE file gives nullopt.
std::optional<PeFixedVersion> read_pe_file_version_file(const std::string& path);
