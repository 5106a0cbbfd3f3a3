#include "identities_ahead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvero {

IdentitiesAhead::IdentitiesAhead(const QByteArray& folder, qsizetype count,
                                 std::function<QByteArray(qsizetype)> name)
    : name_(std::move(name)), identities_(size_t(count))
{
    folder_ = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) return;  // nothing read: the journal looks each file up itself
    reader_ = std::jthread([this](std::stop_token stop) {
        for (size_t i = 0; i < identities_.size() && !stop.stop_requested(); ++i) {
            struct stat st;
            const QByteArray name = name_(qsizetype(i));
            if (!name.isEmpty() && ::fstatat(folder_, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
                identities_[i] = IdentityOf(st);
            done_.store(qsizetype(i) + 1, std::memory_order_release);
        }
    });
}

IdentitiesAhead::~IdentitiesAhead()
{
    if (reader_.joinable()) {
        reader_.request_stop();
        reader_.join();
    }
    if (folder_ >= 0) ::close(folder_);
}

std::optional<FileIdentity> IdentitiesAhead::readBefore(qsizetype i) const
{
    if (i >= done_.load(std::memory_order_acquire)) return std::nullopt;
    return identities_[size_t(i)];
}

}  // namespace kvero
