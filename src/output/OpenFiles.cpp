#include "OpenFiles.h"

#include <fcntl.h>
#include <unistd.h>

bool CanOpenFiles(int count) {
    if (count <= 0) return true;
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // Each one stays open while the rest are tried.
    const bool rest = CanOpenFiles(count - 1);
    ::close(fd);
    return rest;
}
