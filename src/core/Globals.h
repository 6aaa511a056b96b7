#pragma once

#include "StoredDates.h"
#include "db/Engine.h"

#include <QDateTime>
#include <QString>

// Process-wide state of the shared module.

// Database: the path, the connection text, and the shared connection and recordset.
inline QString DbPath;
inline QString ConnStr;
inline Connection DbConn;
inline Recordset DbRs;

// Opens DbConn with ConnStr; engine failures go to the caller.
void OpenDb();
// Closes DbRs and DbConn (either may already be closed).
void CloseDb();

// Operator state, set by each login.
inline QString OperatorName;
inline QString OperatorRights;
inline QDateTime LoginTime;

// Cached settings.
inline int DecimalPlaces = 0;
inline int CardType = 0;
inline QString PrinterName;
inline QString TicketTitle1;
inline QString TicketTitle2;
inline QString TicketFoot1;
inline QString TicketFoot2;
inline int TicketCopies = 0;
inline QString DrawerPort;
inline double YuanPerPoint = 0;

// Card routing.
inline int CardRouteMode = 0;
inline int SavedCardRouteMode = 0;

// Windows that are open, so that their hot keys are ignored meanwhile.
inline bool isChongzhiOpen = false;
inline bool isSpxfOpen = false;
inline bool isZhijieXfOpen = false;
inline bool isDhjfOpen = false;

// Set when the operator confirms the handover window.
inline bool isExitOK = false;

// SMS account for the running program, never stored.
inline QString SmsAccountId;
inline QString SmsPassword;

// The walk-in account shared by customers without a card.
inline const QString WalkInMemberId = QStringLiteral("000000000000");

// Sets DbPath and ConnStr for the database of the program folder.
void SetDatabasePath(const QString &programFolder);
