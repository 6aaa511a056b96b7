#pragma once

#include <QString>
#include <functional>

class QLineEdit;

// Where the next card number goes (CardRouteMode).
enum CardRoute : int {
    RouteNone = 0,
    RouteDeskSearch = 1,
    RouteMemberQuery = 2,
    RouteNewMemberCard = 3,
    RouteTransferTarget = 4,
    RouteConsumptionSummary = 5,
    RouteConsumptionDetail = 6,
    RouteExchangeReport = 7,
    RouteTransferOutBox = 8,
    RouteTransferInBox = 9,
    RouteReturnReport = 10,
    RouteRechargeReport = 11,
    RouteBalanceReport = 12,
    RouteIntroducerSearch = 13,
    RouteLostCardNewId = 14,
};

// A window registers the card box of each route it serves; the action runs
// after the number is written (none: the box is only filled). The target is
// forgotten when the box is destroyed.
void RegisterCardTarget(int route, QLineEdit *box, std::function<void()> action = {});

// Writes the card number into the box of CardRouteMode, replacing its text, and
// runs its action. A route without a living target drops the card: false.
bool DeliverCard(const QString &cardNumber);

// The route convention of a window that takes part: on construction the
// current route is saved in SavedCardRouteMode and the window's own route set;
// on destruction the saved route is put back.
class CardRouteScope {
public:
    explicit CardRouteScope(int ownRoute);
    ~CardRouteScope();
    CardRouteScope(const CardRouteScope &) = delete;
    CardRouteScope &operator=(const CardRouteScope &) = delete;
};
