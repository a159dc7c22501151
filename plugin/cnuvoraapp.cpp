/*
 * Holds what the host passes in and the one CNuvoraWnd of a run. RunDialog loads the plug-in's
 * translation catalogue once, then builds and starts the window with the feed address and the
 * tray's availability. The destructor frees the window only while the Qt application is still
 * running normally.
 */
#include "cnuvoraapp.h"

#include "cnuvorawnd.h"
#include "feedcheck.h"
#include "userlanguage.h"

#include <QCoreApplication>
#include <QFile>
#include <QSystemTrayIcon>
#include <QTranslator>

CNuvoraApp::CNuvoraApp() = default;

CNuvoraApp::~CNuvoraApp() {
    // At the very end of the host the widgets are gone already; then the window is left alone.
    if (QCoreApplication::instance() && !QCoreApplication::closingDown())
        m_window.reset();
    else
        static_cast<void>(m_window.release());
}

void CNuvoraApp::SetParam(QObject* owner, quintptr handle, const char* thumbnailFolder,
                          const char* dataFolder) {
    m_params.owner = owner;
    m_params.handle = handle;
    // A null text becomes an empty string.
    m_params.thumbnailFolder = thumbnailFolder ? QFile::decodeName(thumbnailFolder) : QString();
    m_params.dataFolder = dataFolder ? QFile::decodeName(dataFolder) : QString();
}

void CNuvoraApp::RunDialog(int mode) {
    if (m_window) {
        m_window->Focus();
        return;
    }
    // The translator is made once per load and reused by later runs. It is installed only when a
    // catalogue was found; it stays empty for English.
    if (!m_translator) {
        m_translator = std::make_unique<QTranslator>();
        LoadUserLanguage(*m_translator, QStringLiteral("nuvora"), QStringLiteral(":/nuvora/i18n"));
        if (!m_translator->isEmpty())
            QCoreApplication::installTranslator(m_translator.get());
    }
    m_window = std::make_unique<CNuvoraWnd>(mode, m_params, FeedCheck::RequestUrl(),
                                            QSystemTrayIcon::isSystemTrayAvailable());
    m_window->Start();
}
