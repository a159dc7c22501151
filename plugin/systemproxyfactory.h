#pragma once

#include <QNetworkProxyFactory>

// The desktop's proxy settings for one network access manager, leaving the host's own choice of
// proxies alone.
class SystemProxyFactory final : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        return systemProxyForQuery(query);
    }
};
