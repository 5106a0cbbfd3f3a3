#include "identities_ahead.h"

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kvero {

IdentitiesAhead::IdentitiesAhead(const QByteArray& folder, qsizetype count,
                                 std::function<QByteArrayView(qsizetype)> name)
    : name_(std::move(name)), count_(count), identities_(size_t(std::min(count, kAhead)))
{
    folder_ = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) return;  // nothing read: the journal looks each file up itself
    reader_ = std::jthread([this](std::stop_token stop) {
        std::string path;  // the name with the NUL a system call wants; its room is kept
        for (qsizetype i = 0; i < count_ && !stop.stop_requested(); ++i) {
            // The slot of file i is free once the run is past file i - kAhead.
            for (qsizetype asked = asked_.load(std::memory_order_acquire); i >= asked + kAhead;
                 asked = asked_.load(std::memory_order_acquire)) {
                if (stop.stop_requested()) return;
                asked_.wait(asked, std::memory_order_acquire);
            }
            struct stat st;
            const QByteArrayView name = name_(i);
            path.assign(name.data(), size_t(name.size()));
            std::optional<FileIdentity>& identity = identities_[size_t(i % kAhead)];
            identity.reset();
            if (!name.isEmpty() && ::fstatat(folder_, path.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
                identity = IdentityOf(st);
            done_.store(i + 1, std::memory_order_release);
        }
    });
}

IdentitiesAhead::~IdentitiesAhead()
{
    if (reader_.joinable()) {
        reader_.request_stop();
        asked_.store(count_, std::memory_order_release);  // wakes a waiting reader
        asked_.notify_one();
        reader_.join();
    }
    if (folder_ >= 0) ::close(folder_);
}

std::optional<FileIdentity> IdentitiesAhead::readBefore(qsizetype i)
{
    // The reader is woken once each half ring, not at every file.
    const qsizetype before = asked_.exchange(i, std::memory_order_acq_rel);
    if (i / (kAhead / 2) != before / (kAhead / 2)) asked_.notify_one();
    if (i >= done_.load(std::memory_order_acquire)) return std::nullopt;
    return identities_[size_t(i % kAhead)];
}

}  // namespace kvero
