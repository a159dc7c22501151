#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// While it lives, the calling thread loses the power to pass over file permissions (the
// CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH capabilities a test run as root has), so that a folder
// without write permission refuses it as it refuses any user. For a thread without those powers to
// begin with it changes nothing.
class FilePermissionsEnforced {
public:
    FilePermissionsEnforced() {
        m_saved = ::syscall(SYS_capget, &m_header, m_data) == 0;
        if (!m_saved)
            return;
        __user_cap_data_struct reduced[2] = {m_data[0], m_data[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        ::syscall(SYS_capset, &m_header, reduced);
    }
    ~FilePermissionsEnforced() {
        if (m_saved)
            ::syscall(SYS_capset, &m_header, m_data);
    }
    FilePermissionsEnforced(const FilePermissionsEnforced&) = delete;
    FilePermissionsEnforced& operator=(const FilePermissionsEnforced&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_data[2]{};
    bool m_saved = false;
};
