/*
 * Maps route numbers to a box and an action; DeliverCard looks up the global CardRouteMode, which
 * CardRouteScope sets and puts back. Registering a route again replaces its earlier target.
 */
#include "CardRoutes.h"

#include "Globals.h"

#include <QHash>
#include <QLineEdit>
#include <QPointer>

namespace {

struct Target {
    QPointer<QLineEdit> box;
    std::function<void()> action;
};

QHash<int, Target> &targets()
{
    static QHash<int, Target> t;
    return t;
}

} // namespace

void RegisterCardTarget(int route, QLineEdit *box, std::function<void()> action)
{
    targets().insert(route, Target{box, std::move(action)});
}

bool DeliverCard(const QString &cardNumber)
{
    const auto it = targets().constFind(CardRouteMode);
    // The QPointer turns null once the box is destroyed, so a stale entry counts as no target.
    if (it == targets().cend() || !it->box) return false;
    // Copied because a text handler or the action may register targets, which would invalidate the
    // iterator.
    const Target target = *it;
    target.box->setText(cardNumber);
    if (target.action) target.action();
    return true;
}

CardRouteScope::CardRouteScope(int ownRoute)
{
    SavedCardRouteMode = CardRouteMode;
    CardRouteMode = ownRoute;
}

CardRouteScope::~CardRouteScope()
{
    CardRouteMode = SavedCardRouteMode;
}
