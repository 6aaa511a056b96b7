#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QSet>
#include <functional>

// Keys that work system-wide without modifiers while the owner lives: grabbed
// from the X server where the session is X11; otherwise (or where another
// program holds a key) caught by an application-wide key filter.
class HotKeys : public QObject, public QAbstractNativeEventFilter {
public:
    struct Key {
        int id;
        int qtKey;
        unsigned keysym;
    };
    using Handler = std::function<void(int id)>;

    HotKeys(const QList<Key> &keys, Handler handler);
    ~HotKeys() override;

    // The keys grabbed from the X server.
    QSet<int> grabbedIds() const { return grabbed_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void grabAll();
    void ungrabAll();

    QList<Key> keys_;
    Handler handler_;
    QSet<int> grabbed_;
    QHash<unsigned, int> idOfKeycode_;
};
