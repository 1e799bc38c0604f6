#pragma once
// An open file read with positioned reads, for font files and other binary files we parse.
// Faces of every thread read through one open file; positioned reads need no shared file
// position and, unlike memory maps, cost the process no address-space changes that all
// threads must wait for.
//
// This is the one way a font file (or a companion file) is opened for reading: never blocking,
// so a FIFO or a device named like a font cannot stall the reader, and regular files only.

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ReadOnlyFile {
public:
    // An empty file is no font, but it is an empty text file.
    enum class Empty { Refused, Allowed };

    // nullptr when the path is missing, not a regular file (a folder, a FIFO), or empty and
    // `empty` refuses it.
    static std::shared_ptr<const ReadOnlyFile> open(const std::string& path, Empty empty = Empty::Refused);
    static std::shared_ptr<const ReadOnlyFile> open(const QString& path, Empty empty = Empty::Refused);

    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    uint64_t size() const { return size_; }
    // Bytes read at `offset` (fewer at the end of the file or on an error).
    size_t read(uint64_t offset, uint8_t* buf, size_t count) const;
    // The whole file, for small companion files; empty when it exceeds `limit` bytes.
    std::vector<uint8_t> read_all(uint64_t limit) const;

private:
    ReadOnlyFile(int fd, uint64_t size) : fd_(fd), size_(size) { }

    int fd_;
    uint64_t size_;
};
