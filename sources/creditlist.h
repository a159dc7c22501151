#pragma once

#include "picturecredit.h"

#include <string>
#include <vector>

// The credits of the pictures the online sources of a profile downloaded, kept in its folder as
// Credits.dat, in the order they were downloaded.
class CreditList {
public:
    // Reads the file; false (with the list empty) when it exists but cannot be read whole.
    bool Load(const std::string& path);
    bool Save(const std::string& path) const;

    // The credit of the file at path; nullptr for a picture no source downloaded.
    const PictureCredit* ForPath(const std::string& path) const;
    bool HasAddress(const std::string& address) const;
    bool HasHash(const std::string& hash) const;

    std::vector<PictureCredit>& Credits() { return m_credits; }
    const std::vector<PictureCredit>& Credits() const { return m_credits; }

private:
    std::vector<PictureCredit> m_credits;
};
