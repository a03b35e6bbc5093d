#pragma once
// The small steps of reading and writing an open file that every writer of
// the program shares: a whole buffer written, a file read to its end into a
// buffer kept from one file to the next.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace platform {

// Writes every byte, going on after a signal and after a short write: 0, or
// the system's error number (ENOSPC when the system took nothing).
int write_all(int fd, const void* data, std::size_t size);

// Room for one file's bytes, kept from one file to the next: it grows to the
// largest file met and is never filled with anything but the files' bytes.
class file_buffer {
public:
    // Room for `size` bytes; what it held is not kept.
    char* room(std::size_t size) {
        if (size > capacity_) {
            data_.reset(new char[size]);
            capacity_ = size;
        }
        return data_.get();
    }
    // Room for `size` bytes that keeps the first `kept` bytes it holds.
    char* more_room(std::size_t size, std::size_t kept) {
        if (size > capacity_) {
            std::unique_ptr<char[]> grown(new char[size]);
            if (kept > 0) std::memcpy(grown.get(), data_.get(), kept);
            data_ = std::move(grown);
            capacity_ = size;
        }
        return data_.get();
    }
    char* data() const { return data_.get(); }
    std::size_t capacity() const { return capacity_; }

private:
    std::unique_ptr<char[]> data_;
    std::size_t capacity_ = 0;
};

// Reads into the buffer from its start through `read(where, room)` (the bytes
// read, 0 at the end, a negative number on a failure) until the end, at most
// `limit` bytes: room for what is `expected` (never more than the limit) and
// one byte more is made first, to see a source that holds more than it said,
// and it grows up to limit + 1. The bytes read, `more` set when the source
// holds more than `limit` (the read stops there); -1 on a failed read.
template <class Read>
std::int64_t read_up_to(file_buffer& buffer, std::uint64_t expected, std::uint64_t limit, bool& more, Read&& read) {
    more = false;
    std::size_t room = static_cast<std::size_t>(std::min(expected, limit)) + 1;
    buffer.room(room);
    std::size_t done = 0;
    for (;;) {
        if (done == room) {
            if (done > limit) {
                more = true;
                return static_cast<std::int64_t>(done);
            }
            const std::size_t grown = static_cast<std::size_t>(std::min<std::uint64_t>(std::uint64_t{room} * 2, limit + 1));
            buffer.more_room(grown, done);
            room = grown;
        }
        const std::int64_t n = read(buffer.data() + done, room - done);
        if (n < 0) return -1;
        if (n == 0) return static_cast<std::int64_t>(done);
        done += static_cast<std::size_t>(n);
    }
}

// The same from an open file (going on after a signal); -1 with errno set on
// a failed read.
std::int64_t read_to_end(int fd, file_buffer& buffer, std::uint64_t expected, std::uint64_t limit, bool& more);

}  // namespace platform
