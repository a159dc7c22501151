#include "commandline.h"
#include "corviascapeapp.h"
#include "runningcopycommands.h"

#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (IsApplicationStart(args)) {
        // A copy that runs already only has to show itself; asked before any window system is touched.
        if (ShowRunningCopy())
            return 0;
        COrviascapeApp application(argc, argv);
        if (!application.InitInstance(args))
            return 0;
        return application.Run();
    }
    if (const std::optional<int> exit = ForwardToRunningCopy(args, std::cout, std::cerr))
        return *exit;
    return RunCommandLine(args, std::cout, std::cerr);
}
