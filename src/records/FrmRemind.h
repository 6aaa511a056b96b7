#pragma once

#include "CardRoutes.h"

#include <QDate>
#include <QDialog>
#include <optional>

class ListView;
class QCheckBox;
class QPushButton;

// The reminders: members whose birthday falls within the next txtian days and
// the member events dated today. Cards are ignored while it is open.
class FrmRemind : public QDialog {
    Q_OBJECT
public:
    // Fills both lists for the given day.
    explicit FrmRemind(QWidget *parent = nullptr, const QDate &today = QDate::currentDate());

    // Whether either list has rows.
    bool HasReminders() const;

    QPushButton *cmdSr;
    QPushButton *cmdSj;
    ListView *lvSr;
    ListView *lvSj;
    QCheckBox *chkShow;

public Q_SLOTS:
    void cmdSr_Click();
    void cmdSj_Click();
    // Closing stores the start-up choice of chkShow in showtx, when it was read.
    void done(int result) override;

private:
    void fillBirthdays(const QDate &today, int days);
    void fillEvents(const QDate &today);
    void showList(ListView *list);

    std::optional<CardRouteScope> route_;
    bool showtxRead_ = false;
};
