#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class QWidget;
class frmS;

// Opens one window of the records, sales or admin subsystems from core, which
// does not know those windows: the program assigns each opener its factory at
// start-up. A factory creates its window, prepares it from the arguments, shows
// it modally and returns its result once it has closed.
template <typename Result, typename... Args>
class WindowOpener {
public:
    using Factory = std::function<Result(QWidget *parent, Args... args)>;

    WindowOpener() = default;
    WindowOpener(const WindowOpener &) = delete;
    WindowOpener &operator=(const WindowOpener &) = delete;

    // nullptr removes the window.
    WindowOpener &operator=(Factory factory)
    {
        factory_ = std::move(factory);
        return *this;
    }

    // True when a window is assigned.
    explicit operator bool() const { return bool(factory_); }

    // Opens the window and returns its result; without a window nothing opens
    // and the result is Result() (false for a bool).
    Result operator()(QWidget *parent, Args... args) const
    {
        // A copy: the window may reassign openers while it is open.
        const Factory factory = factory_;
        if (!factory) return Result();
        return factory(parent, args...);
    }

private:
    Factory factory_;
};

// The window closes the busy window it is handed once it has loaded.
using BusyWindowOpener = WindowOpener<void, frmS *>;

// The factory of such a window that needs no more than that.
template <typename Window>
void OpenClosingBusy(QWidget *parent, frmS *busy)
{
    Window window(parent, busy);
    window.exec();
}

struct ReminderArgs {
    bool atStartup = false;  // closes unseen unless something is due and the operator wants to see it
};

struct EventEditorArgs {
    int mode = -1;  // -1 adds an event to the desk's member, 0 edits event id
    qint64 id = 0;
};

struct HandoverArgs {
    bool isExit = false;  // the program ends instead of handing over
};

namespace Open {

// Records. FrmAddmem adds a member for an empty id, else edits that member and
// returns false when there is no such member.
extern WindowOpener<bool, const QString &> FrmAddmem;
extern BusyWindowOpener FrmMemLv;
extern BusyWindowOpener FrmGoods;
extern WindowOpener<void, ReminderArgs> FrmRemind;
extern WindowOpener<bool, EventEditorArgs> FrmAddremind;  // true when saved
extern WindowOpener<bool> frmGs;                          // the member list's selected member
extern WindowOpener<void> frmGj;
extern WindowOpener<void, const QString &> frmVP;  // the member's photo

// Sales. The bool results say whether something was posted.
extern WindowOpener<void> FrmSpxf;
extern WindowOpener<void> FrmZhijieXf;
extern WindowOpener<void> FrmTuihuo;
extern WindowOpener<void> frmZz;
extern WindowOpener<bool> FrmDHJF;
extern WindowOpener<bool, const QString &> FrmChongzhi;  // the member to recharge
extern BusyWindowOpener FrmCzgz;

// Admin.
extern WindowOpener<bool, HandoverArgs> FrmChangeOp;  // true when the operator confirmed
extern BusyWindowOpener FrmJbgl;
extern BusyWindowOpener FrmOp;
extern BusyWindowOpener FrmCardset;
extern BusyWindowOpener FrmOther;
extern BusyWindowOpener FrmDateBak;
extern BusyWindowOpener FrmChangeChar;
extern WindowOpener<void> frmDxLogin;
extern WindowOpener<void> frmDxMoban;

// Reports.
extern BusyWindowOpener FrmMemXf;
extern BusyWindowOpener FrmGoodsXf;
extern BusyWindowOpener FrmYyqk;
extern BusyWindowOpener FrmCzjl;
extern BusyWindowOpener FrmYuee;
extern BusyWindowOpener FrmRizhi;
extern BusyWindowOpener FrmJfcx;
extern BusyWindowOpener FrmZgjl;
extern BusyWindowOpener FrmThjl;

} // namespace Open
