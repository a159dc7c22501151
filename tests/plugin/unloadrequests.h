#pragma once

#include <QList>
#include <QObject>

#include <functional>

// Stands in for the host's main frame on the receiving end of the plug-in's queued "UnloadDLL":
// records each handle and passes it on to onRequest.
class UnloadRequests final : public QObject {
    Q_OBJECT

public:
    // The host registers the handle's type name for the queued call, and so does this stand-in.
    UnloadRequests() { qRegisterMetaType<quintptr>("quintptr"); }

    Q_INVOKABLE void UnloadDLL(quintptr handle) {
        handles.append(handle);
        if (onRequest)
            onRequest(handle);
    }

    QList<quintptr> handles;
    std::function<void(quintptr)> onRequest;
};
