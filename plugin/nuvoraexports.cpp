// The library's two entry points, with C linkage, as the program's plug-in host looks them up.

#include "cnuvoraapp.h"

#include <QtGlobal>

namespace {

// Made when the library is loaded and ended when it is freed.
CNuvoraApp theApp;

} // namespace

extern "C" {

Q_DECL_EXPORT void SetParam(QObject* owner, quintptr handle, const char* thumbnailFolder,
                            const char* dataFolder) {
    theApp.SetParam(owner, handle, thumbnailFolder, dataFolder);
}

Q_DECL_EXPORT void RunDialog(int mode) {
    theApp.RunDialog(mode);
}
}
