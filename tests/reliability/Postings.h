#pragma once

// A shop's desk with a few members, goods and records, and every posting made
// through its window as an operator makes it.
#include "MsgBox.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class FrmMain;
class QWidget;
class TestFolder;

class Desk {
public:
    // A fresh test folder, seeded; or the program folder given, as it is.
    explicit Desk(const QString &folder = {});
    ~Desk();
    QString dbPath() const { return dbPath_; }
    FrmMain &main() { return *main_; }
    // When set, the postings that keep a remark carry it there (the goods sale
    // as the name of its line), so that each can be found in the database.
    QString tag;

private:
    std::unique_ptr<TestFolder> own_;
    QString dbPath_;
    std::unique_ptr<FrmMain> main_;
};

// Answers every box (Yes to a question) and keeps them.
class AnswerEveryBox {
public:
    AnswerEveryBox();
    ~AnswerEveryBox();
    QList<MsgRequest> shown;
    // Called with each box before it is answered, when set.
    std::function<void(const MsgRequest &)> onShow;

private:
    MsgHook previous_;
};

// Called with the posting's window open and filled in; confirm() posts.
using Step = std::function<void(QWidget *window, const std::function<void()> &confirm)>;

struct Posting {
    QString name;
    std::function<void(Desk &, const Step &)> run;
    // Counts the postings of this kind that carry the tag bound to it; empty
    // for a posting that carries none.
    QString countTagged;
};

// Goods sale, direct consumption, recharge, return, points exchange and its
// deletion, transfer, card move, member deletion.
const QList<Posting> &Postings();
