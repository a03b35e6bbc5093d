/*
 * Carries out the header's two descriptor loops on POSIX calls: a write repeated until every byte
 * is taken, and a read that gives read_up_to its bytes from the descriptor.
 */
#include "platform/file_io.h"

#include <cerrno>
#include <unistd.h>

namespace platform {

int write_all(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        // A write that takes nothing would loop forever, so it ends as a full disk.
        if (n == 0) return ENOSPC;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

std::int64_t read_to_end(int fd, file_buffer& buffer, std::uint64_t expected, std::uint64_t limit, bool& more) {
    return read_up_to(buffer, expected, limit, more, [fd](char* where, std::size_t room) -> std::int64_t {
        for (;;) {
            const ssize_t n = ::read(fd, where, room);
            if (n < 0 && errno == EINTR) continue;
            return n;
        }
    });
}

}  // namespace platform
