#pragma once

#include <QStringList>

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// When a copy of the program runs, the commands that change what it shows or holds (change, previous,
// refresh, profile NAME, exclude, show, exit; trash, add and remove send themselves) are carried out
// by that copy, so that two processes never compose, save or switch at once. Returns the exit status when the
// command went to the running copy (its texts printed on out and err) or could not reach it; nothing when no
// copy runs, or the command is not one of those, or only its help is asked for: the command line then runs it
// itself.
std::optional<int> ForwardToRunningCopy(const std::vector<std::string>& args, std::ostream& out,
                                        std::ostream& err);

// Sends the words of a command (the command's name first) to the running copy. The exit status when
// it went there (its texts printed on out and err) or could not reach it; nothing when no copy runs.
std::optional<int> SendWordsToRunningCopy(const QStringList& words, std::ostream& out, std::ostream& err);

// "show" and "exit" run here only when no copy of the program runs: they say so and fail.
int RunShowCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunExitCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
