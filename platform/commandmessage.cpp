/*
 * Makes a CommandMessage into text: the parts marked coreText go through CoreText, the source text
 * is looked up in the catalogue under its context and filled with the parts, and the command's
 * prefix is added last.
 */
#include "commandmessage.h"

#include "programtranslations.h"

#include <ostream>

CommandMessage CoreTextMessage(const QString& command, const std::string& english) {
    // The source text is just "%1", so the message is its single core part.
    return {command, {}, QStringLiteral("%1"), {{QString::fromStdString(english), true}}};
}

QString MessageText(const CommandMessage& message) {
    const QByteArray context = message.context.toUtf8();
    const QByteArray source = message.text.toUtf8();
    QStringList parts;
    for (const MessagePart& part : message.parts)
        parts << (part.coreText ? CoreText(part.text.toStdString()) : part.text);
    const QString filled = WithParts(ProgramText(context.constData(), source.constData()), parts);
    if (message.command.isEmpty())
        return filled;
    return CommandLineText::tr("orviascape %1: %2").arg(message.command, filled);
}

void PrintMessage(std::ostream& err, const CommandMessage& message) {
    err << Utf8(MessageText(message)) << '\n';
}
