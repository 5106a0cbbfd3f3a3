#pragma once
#include <QByteArray>
#include <QObject>

class QSocketNotifier;

namespace kvero {

// Tells when entries come, go or change names in one folder, named by the
// bytes of its path (a name in an old encoding included, which a text path
// cannot name).
class FolderWatch : public QObject {
    Q_OBJECT
public:
    explicit FolderWatch(QObject* parent = nullptr);
    ~FolderWatch() override;
    // Watches `folder` instead of the one before; empty: none.
    void watch(const QByteArray& folder);

signals:
    void changed();

private:
    void takeEvents();

    int inotify_ = -1;
    int watch_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kvero
