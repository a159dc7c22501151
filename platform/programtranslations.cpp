#include "programtranslations.h"

#include "userlanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

namespace {

// The sentence shapes of the core's texts, each with its parts as %1, %2...; where two shapes
// start alike, the longer comes first.
const char* const kCoreTexts[] = {
    QT_TRANSLATE_NOOP("CoreText", "Cannot compose %1 into %2 (%3); the desktop keeps the previous picture."),
    QT_TRANSLATE_NOOP("CoreText", "Cannot compose %1 into %2; the desktop keeps the previous picture."),
    QT_TRANSLATE_NOOP(
        "CoreText",
        "Cannot compose the wallpaper of %1 monitors: %2; the desktop keeps the previous picture."),
    QT_TRANSLATE_NOOP("CoreText", "No wallpaper to show."),
    QT_TRANSLATE_NOOP("CoreText", "the bitmaps cannot be written in %1"),
    QT_TRANSLATE_NOOP("CoreText", "no picture for each monitor"),
    QT_TRANSLATE_NOOP("CoreText", "cannot compose %1 (%2)"),
    QT_TRANSLATE_NOOP("CoreText", "cannot compose %1"),
    QT_TRANSLATE_NOOP("CoreText",
                      "the picture is %1 x %2 pixels; decoding it would hold %3 in %4 MiB of memory, "
                      "more than the %5 MiB allowed"),
    QT_TRANSLATE_NOOP("CoreText", "every coefficient of the progressive JPEG"),
    QT_TRANSLATE_NOOP("CoreText", "the whole interlaced PNG"),
    QT_TRANSLATE_NOOP("CoreText", "the whole interlaced GIF frame"),
    QT_TRANSLATE_NOOP("CoreText", "the whole run-length encoded bitmap"),
    QT_TRANSLATE_NOOP("CoreText", "Desktop backend \"%1\": %2"),
    QT_TRANSLATE_NOOP("CoreText", "Cannot write %1 (%2)."),
    QT_TRANSLATE_NOOP("CoreText", "The wallpaper could not be changed (%1)."),
    QT_TRANSLATE_NOOP("CoreText", "not enough memory"),
    // The system's reasons a profile's file most often cannot be written for.
    QT_TRANSLATE_NOOP("CoreText", "Permission denied"),
    QT_TRANSLATE_NOOP("CoreText", "No space left on device"),
    QT_TRANSLATE_NOOP("CoreText", "Disk quota exceeded"),
    QT_TRANSLATE_NOOP("CoreText", "Read-only file system"),
    QT_TRANSLATE_NOOP("CoreText", "Is a directory"),
    QT_TRANSLATE_NOOP("CoreText", "Resource temporarily unavailable"),
};

// The shape as a pattern: its parts caught as short as they can be, and what follows it (a second
// sentence, such as the desktop's own error) caught last.
QRegularExpression PatternOf(const QString& shape) {
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    QString pattern = QStringLiteral("^");
    qsizetype from = 0;
    for (const QRegularExpressionMatch& part : placeholder.globalMatch(shape)) {
        pattern += QRegularExpression::escape(shape.mid(from, part.capturedStart() - from)) +
                   QStringLiteral("(.*?)");
        from = part.capturedEnd();
    }
    pattern += QRegularExpression::escape(shape.mid(from)) + QStringLiteral("(?: (.*))?$");
    return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption);
}

QString TranslatedCoreText(const QString& english) {
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    for (const char* shape : kCoreTexts) {
        const QString source = QString::fromUtf8(shape);
        const QRegularExpressionMatch match = PatternOf(source).match(english);
        if (!match.hasMatch())
            continue;
        const int count = static_cast<int>(source.count(placeholder));
        QStringList parts;
        for (int n = 1; n <= count; ++n)
            parts << TranslatedCoreText(match.captured(n));
        QString text = WithParts(ProgramText("CoreText", shape), parts);
        if (match.hasCaptured(count + 1))
            text += QLatin1Char(' ') + TranslatedCoreText(match.captured(count + 1));
        return text;
    }
    return english;
}

// The program's catalogue, filled by ProgramLanguage().
QTranslator& LoadedTranslator() {
    static QTranslator translator;
    return translator;
}

} // namespace

const QString& ProgramLanguage() {
    static const QString language =
        LoadUserLanguage(LoadedTranslator(), QStringLiteral("orviascape"), QStringLiteral(":/i18n"));
    return language;
}

QTranslator& ProgramTranslator() {
    static_cast<void>(ProgramLanguage());
    return LoadedTranslator();
}

void InstallProgramTranslations() {
    const QString& language = ProgramLanguage();
    const QString code = LanguageCode(language);
    if (code.isEmpty())
        return;
    // Qt's own texts (the standard buttons) in the same language; English is their source.
    if (code != QLatin1String("en")) {
        auto* qtTranslator = new QTranslator(QCoreApplication::instance());
        if (qtTranslator->load(QStringLiteral("qtbase_") + code,
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qtTranslator);
    }
    if (!ProgramTranslator().isEmpty())
        QCoreApplication::installTranslator(&ProgramTranslator());
    // Month names and other formats in the language of the texts: a user who asks for German with
    // LANGUAGE=de under LANG=C.UTF-8 gets a system locale whose formats are still C's, and one who
    // asks for English first under LANG=de_DE.UTF-8 gets English month names with English texts.
    QLocale::setDefault(QLocale(language));
}

QString ProgramText(const char* context, const char* sourceText, const char* disambiguation, int n) {
    QString text = ProgramTranslator().translate(context, sourceText, disambiguation, n);
    if (text.isEmpty())
        text = QString::fromUtf8(sourceText);
    if (n >= 0)
        text.replace(QStringLiteral("%n"), QString::number(n));
    return text;
}

QString CommandLineText::tr(const char* sourceText, const char* disambiguation, int n) {
    return ProgramText("CommandLineText", sourceText, disambiguation, n);
}

QString DesktopBackendText::tr(const char* sourceText, const char* disambiguation, int n) {
    return ProgramText("DesktopBackendText", sourceText, disambiguation, n);
}

QString WithParts(const QString& text, const QStringList& parts) {
    QString filled;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int n = i + 1 < text.size() && text[i] == u'%' ? text[i + 1].digitValue() : -1;
        if (n >= 1 && n <= parts.size()) {
            filled += parts[n - 1];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

QString CoreText(const std::string& english) {
    return TranslatedCoreText(QString::fromStdString(english));
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}
