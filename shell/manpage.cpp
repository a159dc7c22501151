#include "manpage.h"

#include "applicationidentity.h"
#include "commandline.h"

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Text made safe for roff: backslashes and hyphens escaped, lines that would start a request kept as text.
std::string Roff(const std::string& text) {
    std::string escaped;
    bool lineStart = true;
    for (char c : text) {
        if (lineStart && (c == '.' || c == '\''))
            escaped += "\\&";
        if (c == '\\')
            escaped += "\\e";
        else if (c == '-')
            escaped += "\\-";
        else
            escaped += c;
        lineStart = c == '\n';
    }
    return escaped;
}

// Help text laid out as the terminal shows it: kept line for line.
void Preformatted(std::ostream& out, const std::string& text) {
    out << ".nf\n" << Roff(text);
    if (!text.empty() && text.back() != '\n')
        out << '\n';
    out << ".fi\n";
}

// A command's own help without its first line ("Usage: ..."), which the page shows as the heading.
std::string CommandHelpBody(const CommandLineCommand& command) {
    std::ostringstream help;
    std::ostringstream ignored;
    command.run({"--help"}, help, ignored);
    std::string text = help.str();
    const size_t usageEnd = text.find("\n\n");
    return usageEnd == std::string::npos ? std::string() : text.substr(usageEnd + 2);
}

} // namespace

void WriteManPage(std::ostream& out) {
    const CommandLineHelp& help = ProgramHelp();
    out << ".TH ORVIASCAPE 1 \"\" \"Orviascape " << GetApplicationVersion() << "\" \"User Commands\"\n"
        << ".SH NAME\norviascape \\- desktop wallpaper manager\n"
        << ".SH SYNOPSIS\n";
    std::istringstream synopsis(help.synopsis);
    for (std::string line; std::getline(synopsis, line);)
        out << ".B " << Roff(line) << "\n.br\n";
    out << ".SH DESCRIPTION\n";
    Preformatted(out, help.description);
    out << ".SH COMMANDS\n";
    for (const CommandLineCommand& command : CommandLineCommands()) {
        out << ".SS " << Roff(command.usage) << '\n';
        Preformatted(out, CommandHelpBody(command));
    }
    out << ".SS \\-\\-help\nShow the help.\n.SS \\-\\-version\nShow the version.\n";
    out << ".SH EXIT STATUS\n";
    Preformatted(out, help.exitStatus);
    out << ".SH ENVIRONMENT\n";
    Preformatted(out, help.environment);
    out << ".SH FILES\n";
    Preformatted(out, help.files);
}
