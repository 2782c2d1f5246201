// A small file system (tmpfs) mounted for the calling test process alone, to run out of space on
// purpose. The process first moves into a mount namespace of its own (as root, or as root of a
// user namespace of its own), so nothing of it shows outside and the kernel drops it with the
// process. Where neither is allowed, problem() says why and the test skips.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class SmallDisk {
public:
    SmallDisk(const std::string& dir, size_t bytes) : dir_(dir) {
        std::error_code ec;
        std::filesystem::create_directories(dir_, ec);
        if (!ownMountNamespace()) return;
        std::string options = "size=" + std::to_string(bytes);
        if (::mount("tapline-small-disk", dir_.c_str(), "tmpfs", 0, options.c_str()) != 0)
            problem_ = "cannot mount a tmpfs on " + dir_ + ": " + std::strerror(errno);
        else
            mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    /// Empty when the disk is mounted; otherwise why not.
    const std::string& problem() const { return problem_; }

    /// Takes every free byte with a filler file.
    void fill() {
        std::ofstream out(dir_ + "/filler", std::ios::binary);
        std::vector<char> block(4096, 'x');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {}
    }
    /// Gives the filler's space back.
    void release() { std::filesystem::remove(dir_ + "/filler"); }

private:
    bool ownMountNamespace() {
        if (::geteuid() != 0) {
            const uid_t uid = ::geteuid();
            const gid_t gid = ::getegid();
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return fail("cannot make a user namespace");
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
            std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        } else if (::unshare(CLONE_NEWNS) != 0) {
            return fail("cannot make a mount namespace");
        }
        // Mounts made here must not reach the namespace the process came from.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return fail("cannot make / private");
        return true;
    }
    bool fail(const std::string& what) {
        problem_ = what + ": " + std::strerror(errno);
        return false;
    }

    std::string dir_;
    std::string problem_;
    bool mounted_ = false;
};
