#pragma once

#include "MsgBox.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <type_traits>

// A temporary program folder with mbrdesk.ini and a fresh database made from
// the schema (a copy of one built once per test process); DbPath and ConnStr
// point at it while it lives. The desk's globals (operator, rights, settings
// read at login, open windows) are put back as they were when it ends.
class TestFolder {
public:
    explicit TestFolder(bool withDatabase = true);
    ~TestFolder();
    QString path() const;  // ends in "/"
    QString dbPath() const;
    static QString password() { return QStringLiteral("test-key"); }
    static QString adminPassword() { return QStringLiteral("admin"); }
    // Runs statements on the database, outside the shared objects.
    void exec(const QString &sql, const QVariantList &params = {}) const;
    QVariant scalar(const QString &sql, const QVariantList &params = {}) const;

private:
    QTemporaryDir dir_;
    std::function<void()> restoreGlobals_;
};

// Sets a test hook (SetShellOpenHook, SetSaveFileHook, ...) for the life of the
// guard and takes it away when the guard ends, whether the checks passed or not.
// The hook may be set again meanwhile; the guard still takes it away.
template <class Hook>
class HookGuard {
public:
    HookGuard(void (*set)(Hook), std::type_identity_t<Hook> hook, std::type_identity_t<Hook> after = {})
        : set_(set), after_(std::move(after))
    {
        set_(std::move(hook));
    }
    ~HookGuard() { set_(after_); }
    HookGuard(const HookGuard &) = delete;
    HookGuard &operator=(const HookGuard &) = delete;

private:
    void (*set_)(Hook);
    Hook after_;
};

// Answers every message box from a script and keeps what was shown. A box that
// nobody scripted fails the running test.
class MsgRecorder {
public:
    MsgRecorder();
    ~MsgRecorder();
    // The next box is answered with this button.
    MsgRecorder &answer(QMessageBox::StandardButton button = QMessageBox::Ok);
    QList<MsgRequest> shown;
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    QStringList texts() const;
    int pending() const { return int(script_.size()); }

private:
    QList<QMessageBox::StandardButton> script_;
    MsgHook previous_;  // a recorder inside another hands the boxes back when it ends
};

// Runs an action on the next modal window that opens (after it is shown), for
// example to fill it in and accept it. Times out after a few seconds.
void OnNextModal(std::function<void(QWidget *)> action);

// A data row for each skin, column "file" its file name.
void AddSkinRows();
// Sets the application's style sheet from the sources' copy of a skin file.
void AttachSkinFile(const QString &file);
// The colour that fills most of part of an image: the ground of what is drawn there.
QRgb MostFrequentColour(const QImage &image, const QRect &part);
