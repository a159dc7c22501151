#pragma once

#include <QList>
#include <QString>

#include <iosfwd>
#include <string>

// One part of a message: a text shown as it is (a path, a name), or a text of the core in English,
// put into words by CoreText.
struct MessagePart {
    QString text;
    bool coreText = false;

    friend bool operator==(const MessagePart&, const MessagePart&) = default;
};

// A message of a command for its user, kept as the catalogue's source text and its parts until it
// is printed. A command carried out by the running copy comes back as such messages, so that the
// copy that asked prints them in its own user's language.
struct CommandMessage {
    QString command; // the command it is about: printed first, as "orviascape change: "
    QString context; // the catalogue's context of text
    QString text;    // the English source text, with %1, %2 ... for the parts
    QList<MessagePart> parts;

    friend bool operator==(const CommandMessage&, const CommandMessage&) = default;
};

// A message of command whose words are the core's English text (a reason, a failure).
CommandMessage CoreTextMessage(const QString& command, const std::string& english);

// The message in the user's language, with its command first; without a line break at its end.
QString MessageText(const CommandMessage& message);

// Prints the message and a line break on err.
void PrintMessage(std::ostream& err, const CommandMessage& message);
