#pragma once
// A named pipe where a reader expects a file: opening one for reading waits for a writer for
// ever. ReturnsWithoutWriter runs the reader on a thread and answers whether it came back by
// itself; one that hangs is released (a writer opens and closes the pipe) so the test ends.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>

namespace orvex_test {

inline bool MakePipe(const std::string& path) { return mkfifo(path.c_str(), 0666) == 0; }

inline bool ReturnsWithoutWriter(const std::string& pipePath, const std::function<void()>& read) {
    std::packaged_task<void()> task(read);
    std::future<void> done = task.get_future();
    std::thread reader(std::move(task));
    // Generous: a reader that returns does so at once; only a hanging one waits this long.
    const bool returned = done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    while (done.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        const int fd = open(pipePath.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    reader.join();
    return returned;
}

} // namespace orvex_test
