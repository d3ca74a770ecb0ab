#include "OpenFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <vector>

bool CanOpenFiles(int count) {
    std::vector<int> opened;
    opened.reserve(count);
    bool room = true;
    while (room && int(opened.size()) < count) {
        const int fd = opened.empty() ? ::open("/dev/null", O_RDONLY | O_CLOEXEC)
                                      : ::fcntl(opened.front(), F_DUPFD_CLOEXEC, 0);
        room = fd >= 0;
        if (room) opened.push_back(fd);
    }
    for (const int fd : opened) ::close(fd);
    return room;
}
