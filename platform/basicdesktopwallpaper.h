#pragma once

#include "desktopwallpaper.h"
#include "programtranslations.h"

#include <QFile>
#include <QString>

#include <string>
#include <utility>

// What every desktop backend shares: its name and the reason of its last failure.
class BasicDesktopWallpaper : public DesktopWallpaper {
public:
    explicit BasicDesktopWallpaper(std::string name) : m_name(std::move(name)) {}

    std::string lastError() const override { return m_lastError; }
    std::string name() const override { return m_name; }

protected:
    // Starts a call: forgets the previous failure.
    void clearError() { m_lastError.clear(); }
    // Records why the call failed, prefixed with the backend's name, and returns false. The reason
    // is in the user's language already; the prefix is in English, as are the engine's sentences
    // the reason may follow, and is translated with them where the message is shown (CoreText).
    bool fail(const QString& reason) {
        m_lastError = "Desktop backend \"" + m_name + "\": " + Utf8(reason);
        return false;
    }

    // Takes the outcome of a backend this one works through, with its reason.
    bool outcomeOf(bool succeeded, const DesktopWallpaper& other) {
        m_lastError = succeeded ? std::string() : other.lastError();
        return succeeded;
    }

    // The path as text for another program; false when its bytes are not text in the file-name
    // encoding, which no setting or URI could carry unchanged.
    bool decodePath(const std::string& bytes, QString* path) {
        *path = QFile::decodeName(bytes.c_str());
        if (QFile::encodeName(*path).toStdString() == bytes)
            return true;
        return fail(DesktopBackendText::tr("the path %1 is not valid text in the file-name encoding")
                        .arg(QString::fromUtf8(bytes)));
    }

private:
    std::string m_name;
    std::string m_lastError;
};
