#pragma once

#include <QMainWindow>
#include <memory>

#include "DeskState.h"
#include "ListView.h"
#include "MemberListPanel.h"

class QAction;
class QColor;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QTimer;
class QToolButton;
class CardHost;
class HotKeys;

// The one modeless working window: the shell around the member desk (PicXf),
// the member list (PicGl), the reports panel (PicTj) and the settings panel
// (PicSz). Other windows reach it only through DeskState.
class FrmMain : public QMainWindow, public DeskState {
    Q_OBJECT
public:
    explicit FrmMain(QWidget *parent = nullptr);
    ~FrmMain() override;

    // The main window that is open, nullptr when none.
    static FrmMain *instance();

    // Set by the shift handover before it closes this window: no exit dialog.
    bool isJiaoban = false;

    // DeskState ------------------------------------------------------------
    DeskMember member() const override;
    qint64 currentConsumption() const override;
    // A member that no longer exists leaves an empty desk.
    void ShowMber(const QString &theID) override;
    QString selectedListMember() const override;
    MemberQuery lastMemberQuery() const override;
    int memberListPage() const override;
    void ShowMberList(const MemberQuery &query, int page) override;
    // Caption with the shop name of setting fdmc.
    void LoadCaption() override;
    void disconnectCardReader() override;

    // Member desk ----------------------------------------------------------
    // Card number of the desk member, "" when the desk is empty.
    QString NowMberID;
    // State of the desk member: its st, or 3 when its membership has expired;
    // 0 means usable.
    int NowMberSt = 0;

    QLabel *lblID;
    QLabel *lblName;
    QLabel *lblSex;
    QLabel *lblLv;
    QLabel *lblXfje;
    QLabel *lblXfcs;
    QLabel *lblKnye;
    QLabel *lblJf;
    QLabel *lblTel;
    QLabel *lblJrsj;
    QLabel *lblDqsj;
    QLabel *lblCzje;
    QLabel *lblLastJe;
    QLabel *lblLastTime;
    QLabel *lblPs;

    // Consumptions, their goods lines, recharges, events, points exchanges;
    // each row's record number rides in Qt::UserRole of column 0.
    ListView *lvInfo;
    ListView *lvXiangxi;
    ListView *lvCz;
    ListView *lvTx;
    ListView *lvDh;

    // The member list panel with the list lvMber, its page and its last query.
    MemberListPanel *PicGl;

    // Controls the tests work as an operator does --------------------------
    QPushButton *cmdMemxf;
    QPushButton *cmdMemgl;
    QPushButton *cmdMemtj;
    QPushButton *cmdSysz;
    QStackedWidget *panels;
    QWidget *PicXf;
    QToolButton *ImgReport[11];
    QToolButton *Imgsz[9];
    QPushButton *cmdAbout;
    QPushButton *cmdHelp;
    QPushButton *cmdExit;
    QPushButton *dcButton6;
    QPushButton *dcButton7;
    QToolButton *Image3;
    QAction *mnuSkin[20];
    QPushButton *cmdConnect;
    // The card reader control; none in magnetic-stripe mode.
    std::unique_ptr<CardHost> Kqic;
    QStatusBar *StatusBar1;
    // Panel n (1..6) of the status bar.
    QLabel *StatusPanel(int n) const;
    QTimer *Timer1;

    QLabel *Label1;
    QLineEdit *txtMber;
    QPushButton *cmdFind;
    QPushButton *cmdNotMber;
    QPushButton *cmdCls;
    QPushButton *cmdShowPho;
    QPushButton *ButXf[4];
    QWidget *PicMem[4];
    QStackedWidget *memTabs;
    QLabel *picShowXX;
    QPushButton *dcButton11;
    QPushButton *cmdChongzhi;
    QPushButton *cmdPrintCz;
    QPushButton *cmdDelsj;
    QPushButton *cmdDelDhjl;
    // The picker for a search with several hits; the card number rides in
    // Qt::UserRole of each row.
    QFrame *picSel;
    ListView *lvSel;
    QPushButton *cmdSelOK;
    QPushButton *cmdSelCC;

public Q_SLOTS:
    // F4, F5, F6 and F3 run these unless their window is open.
    void cmdChongzhi_Click();
    void dcButton11_Click();
    void dcButton12_Click();
    void cmdDhjf_Click();
    void cmdFind_Click();
    void cmdDelDhjl_Click();
    // Connects the card reader; the card host fills it in.
    void cmdConnect_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void cmdMemxf_Click();
    void cmdMemgl_Click();
    void cmdMemtj_Click();
    void cmdSysz_Click();
    void ImgReport_Click(int index);
    void Imgsz_Click(int index);
    void mnuSkin_Click(int index);
    void cmdAbout_Click();
    void cmdHelp_Click();
    void dcButton5_Click();
    void dcButton6_Click();
    void dcButton7_Click();

    void cmdNotMber_Click();
    void cmdCls_Click();
    void cmdSelOK_Click();
    void ButXf_Click(int index);

    void cmdTuihuo_Click();
    void cmdPrintCz_Click();
    void cmdAddsj_Click();
    void cmdEditsj_Click();
    void cmdDelsj_Click();
    void cmdShowPho_Click();
    void cmdDxpt_Click();
    void cmdDxMoban_Click();

    // The four sale hot keys above; Home opens the drawer.
    void HotKeyPressed(int id);

private:
    QWidget *PicTj;
    QWidget *PicSz;
    QPushButton *dcButton5;
    QToolButton *Image1;
    QToolButton *Image2;
    QToolButton *Image4;
    QToolButton *Image5;
    QToolButton *Image6;
    QPushButton *cmdSkin;
    QMenu *mnuSkinList;
    QPushButton *cmdDxpt;
    QPushButton *cmdDxMoban;
    QPushButton *dcButton12;
    QPushButton *cmdTuihuo;
    QPushButton *cmdAddsj;
    QPushButton *cmdEditsj;
    QPushButton *cmdDhjf;

    QWidget *buildPanelBar();
    QWidget *buildShortcutBar();
    QWidget *buildReportsPanel();
    QWidget *buildSettingsPanel();
    void buildStatusBar();
    void buildSkinMenu();
    QWidget *buildDesk();
    QWidget *buildDeskSearchRow();
    QWidget *buildDeskLabels();
    QWidget *buildDeskTabs();
    QFrame *buildPicker();
    void showPanel(QWidget *panel, QPushButton *button);
    void showCardlessPanel(int right, QWidget *panel, QPushButton *button);
    void markSkin(int index);
    void setBackColour(const QColor &colour);
    void loadSkinMark();

    bool loadMemberRow(const QString &theID);
    void loadConsumptions(const QString &theID);
    void loadRecharges(const QString &theID);
    void loadEvents(const QString &theID);
    void loadExchanges(const QString &theID);
    void ShowXiangxi(qint64 conId);
    void lvInfo_Click(int row);

    void connectDeskOperations();
    bool deskCheck(int right, bool haveIt, const QString &missingText, const QString &word);

    void installHotKeys();
    void fitToScreen();

    // The numbers the desk's captions were made from.
    double balance_ = 0;
    double points_ = 0;
    int consumptions_ = 0;
    double consumed_ = 0;

    std::unique_ptr<HotKeys> hotKeys_;
    QLabel *statusPanels_[6];
    int markedSkin_ = -1;
    bool remindersOffered_ = false;
    bool showingMember_ = false;
    bool searching_ = false;
};
