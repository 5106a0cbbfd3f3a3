#pragma once
#include <sys/types.h>
#include <unistd.h>

// For its lifetime, the test process acts as the unprivileged user "nobody"
// where it runs as root (as CI does), so that permissions and other users'
// files mean what they mean to a user. Its end always gives root back, also
// when a failed check leaves the test early.
class ActAsNobody {
public:
    static constexpr uid_t kUid = 65534;
    static constexpr gid_t kGid = 65534;

    ActAsNobody()
    {
        if (::geteuid() == 0) dropped_ = ::setegid(kGid) == 0 && ::seteuid(kUid) == 0;
    }
    ~ActAsNobody()
    {
        if (dropped_) {
            [[maybe_unused]] const int user = ::seteuid(0);
            [[maybe_unused]] const int group = ::setegid(0);
        }
    }
    ActAsNobody(const ActAsNobody&) = delete;
    ActAsNobody& operator=(const ActAsNobody&) = delete;

    // False when the process was not root: the test then is another user's only if it already was.
    bool dropped() const { return dropped_; }

private:
    bool dropped_ = false;
};
